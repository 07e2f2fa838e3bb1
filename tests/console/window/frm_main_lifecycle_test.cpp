/*
 * Follows the main window from construction through Form_Load, minimising and Form_Unload, and
 * checks what it calls, stores and shows on the way. Most tests read the fixture's shared log,
 * where pauses stand between the calls, so both the order and the absence of a call can be
 * checked. Settings are written before the window is made. Geometry is stored in twips and shown
 * in pixels, at 15 twips to the pixel.
 */
#include "StandInCompanions.h"
#include "WindowFixture.h"

#include "console/window/ComControls.h"
#include "platform/ui/WindowResizer.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

using namespace pultora;
using namespace pultora::testing;

namespace {
class Lifecycle : public WindowFixture {};

// Gives an empty array when the file can't be opened, so a check for a line in it fails plainly.
QByteArray readLog(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(Lifecycle, LoadRunsInOrderAndStartsTheLinkLast)
{
    setting("Sonstiges", "ShowToolbar", "1");
    auto w = makeWindow();
    w->Form_Load();
    const QStringList expected{"Load_Portlist",    "PortTableReceived=0", "Make_Attendant_Status 0",
                               "Show_BLF_Forms",   "showToolbar",         "Warte 1",
                               "check_attendant_server 0", "Check_PhoneBook", "init_systemInterface"};
    // Compares the whole log, so a call made while the window was being constructed would fail
    // here as well.
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(w->windowTitle(), "Pultora 2.0");
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->THBResize1().hWnd(), WId(0));
    // The timer has its 15 seconds set at load but stays idle until the status list is in use.
    EXPECT_FALSE(w->StatusTimer().isActive());
    EXPECT_EQ(w->StatusTimer().interval(), 15000);
}

TEST_F(Lifecycle, ToolbarOpensOnlyForShowToolbarOne)
{
    for (const char* value : {"2", "0", ""}) {
        log.calls.clear();
        // Unloading sets ShuttingDown in the core's flags, so each round starts with a new core.
        core.reset();
        // The empty value writes nothing in its round.
        if (*value)
            setting("Sonstiges", "ShowToolbar", value);
        auto w = makeWindow();
        w->Form_Load();
        EXPECT_FALSE(log.calls.contains("showToolbar")) << value;
        w->Form_Unload();
    }
}

TEST_F(Lifecycle, UnloadRunsInOrderAndWritesTheCloseLine)
{
    auto w = makeWindow();
    w->Form_Load();
    // The recording companions open no BLF page, so the flags are set by hand. Just page 2 is
    // marked, which is why the expected calls hold "unloadBlf 2" and no "unloadBlf 1".
    core->flags().ToolbarShown = true;
    core->flags().Blf2Shown = true;
    // The qualified call skips the recording override: the state changes without a log line.
    // Without this state the unload would leave out Save_Portlist.
    link->LinkLifecycle::setPortTableReceived(true);
    log.calls.clear();
    w->close();
    const QStringList expected{"Warte 0.5", "unloadToolbar", "unloadOthers", "ResetDirectorySearch",
                               "unloadBlf 2", "CloseInterface", "Save_Portlist"};
    EXPECT_EQ(log.calls, expected);
    EXPECT_TRUE(core->flags().ShuttingDown);
    EXPECT_EQ(w->THBResize1().hWnd(), WId(0));
    EXPECT_TRUE(readLog(core->paths().File_Log).contains("Close Attendant: "));
    w->Form_Unload(); // a second unload does nothing
    EXPECT_EQ(log.calls.size(), expected.size());
}

// Form_Load marks the port table as not received and nothing here changes that, so the unload must
// not write the list.
TEST_F(Lifecycle, PortTableFileIsKeptWhenNoPortListArrived)
{
    auto w = makeWindow();
    w->Form_Load();
    w->Form_Unload();
    EXPECT_FALSE(log.calls.contains("Save_Portlist"));
}

TEST_F(Lifecycle, FirstStartGeometryAndSaveWithoutDrift)
{
    auto w = makeWindow();
    w->Form_Load();
    EXPECT_EQ(w->pos(), QPoint(1, 1));          // 10 twips at 15 twips per pixel
    EXPECT_EQ(w->size(), QSize(400, 530));      // 6000 x 7950 twips
    w->Form_Unload();
    // 10 twips round to 1 pixel, and 1 pixel turned back would be 15 twips. An unmoved window must
    // therefore save the 10 it loaded. The first round checks the save of the window above, the
    // second that of a window loaded from those values.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(core->GetSetting("Main", "Left"), "10");
        EXPECT_EQ(core->GetSetting("Main", "Top"), "10");
        EXPECT_EQ(core->GetSetting("Main", "Height"), "7950");
        EXPECT_EQ(core->GetSetting("Main", "Width"), "6000");
        auto again = makeWindow();
        again->Form_Load();
        again->Form_Unload();
    }
}

TEST_F(Lifecycle, MovedWindowSavesItsNewPlaceInTwips)
{
    auto w = makeWindow();
    w->Form_Load();
    w->move(100, 50);
    w->resize(420, 560);
    w->Form_Unload();
    // 100 and 50 pixels times 15 give 1500 and 750; 560 and 420 give 8400 and 6300.
    EXPECT_EQ(core->GetSetting("Main", "Left"), "1500");
    EXPECT_EQ(core->GetSetting("Main", "Top"), "750");
    EXPECT_EQ(core->GetSetting("Main", "Height"), "8400");
    EXPECT_EQ(core->GetSetting("Main", "Width"), "6300");
}

TEST_F(Lifecycle, LeftEdgeBeyondTheWorkAreaBecomesTen)
{
    // 30000 twips lie beyond the work area's 19200, so Left falls back to 10 twips, which is 1
    // pixel. Top is within range and stays: 3000 / 15 = 200.
    setting("Main", "Left", "30000");
    setting("Main", "Top", "3000");
    auto w = makeWindow();
    w->Form_Load();
    EXPECT_DOUBLE_EQ(w->WorkAreaWidth(), 19200.0);
    EXPECT_EQ(w->x(), 1);
    EXPECT_EQ(w->y(), 200);
}

// The edge that counts is top plus height: 0 + 800 gives 30 keys and 0 + 799 gives 25, while 40 +
// 984 = 1024 gives 30 again. QRect::bottom() is one less and would put the first case on the wrong
// side.
TEST_F(Lifecycle, KeysPerColumnFromTheWorkAreasExclusiveBottomEdge)
{
    struct Case { QRect area; double width; int keys; };
    const Case cases[] = {
        {QRect(0, 0, 1280, 800), 19200, 30},   // reaches row 800; QRect::bottom() is 799
        {QRect(0, 0, 1280, 799), 19200, 25},
        {QRect(0, 0, 1024, 768), 15360, 25},
        {QRect(0, 40, 1280, 984), 19200, 30},  // task bar on top
        {QRect(), 0, 25},                      // the query failed
    };
    auto w = makeWindow();
    for (const Case& c : cases) {
        // One window serves for every case, because its work area query reads this member anew.
        workArea = c.area;
        w->CheckResolution();
        EXPECT_DOUBLE_EQ(w->WorkAreaWidth(), c.width);
        EXPECT_EQ(w->BlfKeysPerColumn(), c.keys);
    }
}

// Without a value written, HideBlf acts like "1": both BLF pages are hidden along with the
// toolbar. Restoring shows all three, even where "0" had left the pages alone.
TEST_F(Lifecycle, MinimiseHidesCompanionsAsHideBlfSays)
{
    struct Case { const char* hideBlf; QStringList minimised; };
    const Case cases[] = {
        {"0", {"toolbar hidden"}},
        {"1", {"toolbar hidden", "blf1 hidden", "blf2 hidden"}},
        {nullptr, {"toolbar hidden", "blf1 hidden", "blf2 hidden"}},
    };
    for (const Case& c : cases) {
        core.reset();
        if (c.hideBlf)
            setting("Setup", "HideBlf", c.hideBlf);
        auto w = makeWindow();
        w->Form_Load();
        // Companions count as open by these flags; the recording ones have no windows to show.
        core->flags().ToolbarShown = core->flags().Blf1Shown = core->flags().Blf2Shown = true;
        log.calls.clear();
        w->setWindowState(Qt::WindowMinimized);
        // Called directly, so the check doesn't depend on a resize event arriving from the window
        // system.
        w->Form_Resize();
        EXPECT_EQ(log.calls.mid(0, c.minimised.size()), c.minimised);
        log.calls.clear();
        w->setWindowState(Qt::WindowNoState);
        w->Form_Resize();
        EXPECT_TRUE(log.calls.contains("toolbar shown"));
        EXPECT_TRUE(log.calls.contains("blf1 shown"));
        EXPECT_TRUE(log.calls.contains("blf2 shown"));
        // Cleared so that no companion of this round is still marked open when the window goes.
        core->flags().ToolbarShown = core->flags().Blf1Shown = core->flags().Blf2Shown = false;
    }
}

// The move to 300 pixels would have been saved as 4500. Left keeps its 1500, and Width, which was
// never stored, still gives the fallback "none".
TEST_F(Lifecycle, ClosingWhileMinimisedKeepsTheStoredGeometry)
{
    setting("Main", "Left", "1500");
    auto w = makeWindow();
    w->Form_Load();
    w->move(300, 300);
    w->setWindowState(Qt::WindowMinimized);
    w->Form_Unload();
    EXPECT_EQ(core->GetSetting("Main", "Left"), "1500");
    EXPECT_EQ(core->GetSetting("Main", "Width", "none"), "none");
}

TEST_F(Lifecycle, BrandPictureFromTheProgramFolder)
{
    QPixmap gif(8, 6);
    gif.fill(Qt::blue);
    ASSERT_TRUE(gif.save(appDir.filePath("branding.gif"), "PNG")); // content decides, not the name
    auto w = makeWindow();
    w->Form_Load();
    EXPECT_EQ(w->BrandPicture().pixmap().size(), QSize(8, 6));
}

// recordingParts() sets no control factory, so the picture buttons can't be made. The window must
// still work, and it keeps the speed button's caption itself.
TEST_F(Lifecycle, MissingPictureButtonPluginLeavesAnErrorRecordNotACrash)
{
    QList<ErrorRecord> records;
    makeCore();
    // Connected before the window is made, as the errors are recorded during its construction.
    QObject::connect(core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord& r) { records << r; });
    auto w = makeWindow();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_TRUE(records[0].text.startsWith("429: "));
    EXPECT_EQ(w->findChild<QWidget*>("SpeedBt"), nullptr);
    w->setSpeedButtonCaption("210");
    w->setSpeedButtonVisible(true);
    EXPECT_EQ(w->speedButtonCaption(), "210");
}

TEST_F(Lifecycle, StatusTimerReturnsToTheResultList)
{
    auto w = makeWindow();
    w->Form_Load();
    w->roListBox2().addRow("left over");
    w->OpenStatusList();
    w->AddStatusRow("Miller\t210\tidle");
    EXPECT_TRUE(w->StatusTimer().isActive());
    EXPECT_FALSE(w->roListBox1().isVisible());
    EXPECT_TRUE(w->roListBox2().isVisible());
    // The row left over from before is gone, and the new one is row 1: rows count from 1.
    EXPECT_EQ(w->roListBox2().rowCount(), 1);
    EXPECT_EQ(w->roListBox2().rowText(1), "Miller\t210\tidle");
    // Called directly instead of waiting out the 15 seconds.
    w->StatusTimer_Timer();
    EXPECT_FALSE(w->StatusTimer().isActive());
    EXPECT_TRUE(w->roListBox1().isVisible());
    EXPECT_FALSE(w->roListBox2().isVisible());
    EXPECT_EQ(w->roListBox2().rowCount(), 0);
}

TEST_F(Lifecycle, ControlsCarryTheirNames)
{
    auto w = makeWindow();
    for (const char* name : {"Frame1", "Lb_disp_0", "Lb_disp_1", "LB_status_0", "LB_status_2", "LB_statusB",
                             "Lm_Pic_0", "Lm_Pic_9", "BrandPicture", "PictureStop", "roListBox1", "roListBox2"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_NE(w->findChild<ui::KuvListBox*>("Bar_Main"), nullptr);
    // The byte FC is ü in the Windows Western code page. The label shows the decoded letter, while
    // displayLine() gives back the bytes as they were set.
    w->setDisplayLine(1, "Ext 210 \xfc");
    EXPECT_EQ(w->findChild<QLabel*>("Lb_disp_1")->text(), QString::fromUtf8("Ext 210 ü"));
    EXPECT_EQ(w->displayLine(1), QByteArray("Ext 210 \xfc"));
}

TEST_F(Lifecycle, StandInToolbarFollowsItsFlagAndSavesItsPlace)
{
    setting("Sonstiges", "ShowToolbar", "1");
    setting("ToolBar", "Left", "3000");
    setting("ToolBar", "Top", "1500");
    makeWindow(); // recording seams for the link and directory
    // The stand-in companions reach the window they keep company with.
    struct WithStandIns {
        // Window and companions need each other. The companions take a reference to w before it is
        // built, which is allowed because their constructor just stores it. They must be declared
        // before w: withStandIns() uses them while w is being made, and w is destroyed first.
        WithStandIns(ConsoleCore& core, MainWindowParts recording)
            : companions(core, w), w(core, withStandIns(std::move(recording)))
        {
        }
        MainWindowParts withStandIns(MainWindowParts recording)
        {
            MainWindowParts parts(recording.link, recording.directory, companions, recording.callControl);
            parts.workArea = recording.workArea;
            return parts;
        }
        StandInCompanions companions;
        frm_main w;
    } made(*core, recordingParts());
    frm_main& w = made.w;
    w.Form_Load();
    ASSERT_TRUE(core->flags().ToolbarShown);
    const std::optional<TwipsRect> g = w.ToolbarGeometry();
    ASSERT_TRUE(g.has_value());
    // Reported in twips, as stored.
    EXPECT_EQ(g->left, 3000);
    EXPECT_EQ(g->top, 1500);
    EXPECT_EQ(w.MainTitle(), "Pultora 2.0");
    EXPECT_EQ(w.menuCaption("umltgchange"), "Change forwarding");

    w.setWindowState(Qt::WindowMinimized);
    w.Form_Resize();
    EXPECT_FALSE(w.companions().toolbarWindow()->isVisible());
    w.setWindowState(Qt::WindowNoState);
    w.Form_Resize();
    EXPECT_TRUE(w.companions().toolbarWindow()->isVisible());

    w.companions().toolbarWindow()->move(400, 100);
    w.Form_Unload();
    EXPECT_FALSE(core->flags().ToolbarShown);
    // 400 pixels times 15.
    EXPECT_EQ(core->GetSetting("ToolBar", "Left"), "6000");
    EXPECT_EQ(w.companions().toolbarWindow(), nullptr);
    w.companions().showToolbar(&w); // shutting down: nothing is built
    EXPECT_EQ(w.companions().toolbarWindow(), nullptr);
}

TEST_F(Lifecycle, PictureButtonsAreCreatedByProgIdWithTheirNames)
{
    makeWindow();
    QStringList asked;
    MainWindowParts parts = recordingParts();
    // Leaves the widgets unnamed; the names found below come from the window, which adds the index
    // as "_2" for an array member. SpeedBt is asked for with index -1 and gets no suffix.
    parts.controls = [&](const QString& progId, const QString& name, int index, QWidget* parent, QString*) {
        asked << QStringLiteral("%1 %2 %3").arg(progId, name).arg(index);
        auto* w = new QWidget(parent);
        w->setProperty("Caption", QString());
        return w;
    };
    frm_main w(*core, parts);
    EXPECT_EQ(asked, QStringList({"KuvButton.KuvButtonControl KuvButtonMenu 0", "KuvButton.KuvButtonControl KuvButtonMenu 1",
                                  "KuvButton.KuvButtonControl KuvButtonMenu 2", "KuvButton.KuvButtonControl SpeedBt -1"}));
    ASSERT_NE(w.findChild<QWidget*>("KuvButtonMenu_2"), nullptr);
    EXPECT_FALSE(w.findChild<QWidget*>("KuvButtonMenu_2")->property("Picture").value<QPixmap>().isNull());
    EXPECT_EQ(w.findChild<QWidget*>("KuvButtonMenu_2")->property("Caption").toString(), QString());
    QWidget* speed = w.findChild<QWidget*>("SpeedBt");
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->isHidden());
    w.setSpeedButtonCaption("210");
    EXPECT_EQ(speed->property("Caption").toString(), "210");
}

TEST_F(Lifecycle, MissingControlLibraryGivesThePlatformsErrorValue)
{
    ComControls controls(appDir.path()); // a program folder without control libraries
    makeCore();
    QList<ErrorRecord> records;
    QObject::connect(core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord& r) { records << r; });
    MainWindowParts parts = recordingParts();
    parts.controls = controls.factory();
    frm_main w(*core, parts);
    // One record for each of the three display keys and one for the speed button, which is asked
    // for last.
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0].text, "429: Component can't create object");
    EXPECT_EQ(records[3].detail, "SpeedBt KuvButton.KuvButtonControl");
}

TEST_F(Lifecycle, CloseInsideTheLoadsPauseEndsTheLoadThere)
{
    auto w = makeWindow();
    // Replaces the fixture's handler, so it has to log the pause itself. The unload pauses for
    // 0.5, not 1, so the close is not called again from inside it. After the pause Form_Load must
    // notice that the window is unloaded and not start the link.
    clock->onPause = [&](double s) {
        log.add(QStringLiteral("Warte %1").arg(s));
        if (s == 1.0)
            w->close(); // a stop request handled inside the pause
    };
    w->Form_Load();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(log.calls.contains("CloseInterface"));
    EXPECT_FALSE(log.calls.contains("check_attendant_server 0"));
    EXPECT_FALSE(log.calls.contains("init_systemInterface"));
}
