// The console as the program shows it, made fresh on a core of its own,
// against the simulated telephone system on a loopback address: line states
// on the speed button, the softphone start, and the link end at unload.
#include "console/app/ConsoleWindowHost.h"
#include "console/blf/BlfPages.h"
#include "console/blf/frm_Blf.h"
#include "console/core/CallBar.h"
#include "tests/support/CoreRig.h"
#include "console/protocol/Comm.h"
#include "console/intake/Intake.h"
#include "console/links/Modul_Brontal_IP.h"
#include "console/links/SystemInterface.h"
#include "console/window/ComControls.h"
#include "console/app/ConsoleContext.h"
#include "console/window/ServiceWindows.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QAction>
#include "tests/sim/TelSim.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include "tests/support/WaitFor.h"

using namespace pultora;

namespace {


// A simulated system on a loopback address of its own, so that tests run side
// by side never share port 5100.
std::unique_ptr<telsim::TelSim> startSim()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const uint h = qHash(QByteArray(info->test_suite_name()) + "." + info->name() + "console");
    // The hash of the test's full name picks the second and third number of the address: h = 1000
    // gives 10 + 40 = 50 and 1 + 3 = 4, so 127.50.4.1. The same test thus begins at the same
    // address in each run of a build.
    quint32 a = QHostAddress(QStringLiteral("127.%1.%2.1").arg(10 + h % 80).arg(1 + (h >> 8) % 250)).toIPv4Address();
    // Two names can hash alike, or an address can be in use: each failed start moves on by one,
    // from 127.x.y.1 up to 127.x.y.50. After that the null result fails SetUp.
    for (int attempt = 0; attempt < 50; ++attempt, ++a) {
        auto sim = std::make_unique<telsim::TelSim>(QHostAddress(a));
        if (sim->start())
            return sim;
    }
    return nullptr;
}

// Each test gets its own simulator, core and window host. SetUp stops short of loading the window,
// so a test can still change settings before Show_Main or logOnAndSetUp.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The simulator comes first because its address, known only after a successful start, goes
        // into the core's settings below.
        sim = startSim();
        ASSERT_TRUE(sim);
        const QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
        app = rig.appDir() + "/";
        for (const char* f : {"Language/Language.cfg", "Language/English.dll", "kuvcrypt.ini", "libkuvsoft.so"})
            ASSERT_TRUE(QFile::copy(bin + "/" + f, app + f)) << f;
        controls = std::make_unique<ComControls>(bin);

        rig.credentials->secrets["Setup/Used-PSW"] = "secret";
        core = rig.make();
        // The interface the tests run on unless they overwrite it before the window loads, as the
        // softphone test does with 7.
        core->SaveSetting("Setup", "UsedPort", "6");
        core->SaveSetting("Setup", "ZOVR", sim->address().toString().toLatin1());
        core->SaveSetting("Setup", "Used-Number", "12");
        core->SaveSetting("Sonstiges", "Show", "0");
        core->Start_Core();

        ConsoleOptions options;
        options.controls = controls->factory();
        // A fixed work area keeps window places independent of the screen the test runs on.
        options.workArea = [] { return QRect(0, 0, 1280, 1024); };
        host = std::make_unique<ConsoleWindowHost>(*core, options);
    }

    // This and window() dereference the host's pointers unchecked, so the tests use them only once
    // Show_Main has been called.
    ConsoleContext& console() { return *host->context(); }
    frm_main& window() { return *host->window(); }

    // Loads the window, which starts the link; the set-up timers are ticked by hand.
    void logOnAndSetUp()
    {
        host->Show_Main();
        ASSERT_TRUE(window().isVisible());
        ASSERT_TRUE(waitFor([&] { return console().ip.CtiLoggedOn(); })) << "no log-on";
        EXPECT_TRUE(console().life.T_ATTP_Setup().isActive());
        // Called directly, so the test need not wait for the timer's interval.
        console().life.T_ATTP_Setup_Timer();
        // The system's answer ends with 7E 15: the dispatch stops the requests
        // and starts the end of set-up.
        ASSERT_TRUE(waitFor([&] { return console().life.T_Finisch().isActive(); }));
        EXPECT_FALSE(console().life.T_ATTP_Setup().isActive());
        EXPECT_EQ(console().life.T_Finisch().interval(), 3000);
        // Stopped before its handler is called by hand; otherwise the timer could run the end of
        // set-up a second time after 3 seconds.
        console().life.T_Finisch().stop();
        console().life.T_Finisch_Timer();
        // No port table file yet: the port list is asked for and arrives.
        ASSERT_TRUE(waitFor([&] { return sim->exchange.updateRequests == 1; }));
        // One message per port, the door station last.
        ASSERT_TRUE(waitFor([&] { return console().comm.state.PortTable.at(13).Nummer == "190"; }));
    }

    CallBar& bar() { return window().callBar(); }

    // Must stay the first member: prompter, clock and core below are references into it. Its tag
    // argument leaves making the core to SetUp.
    pultora::testing::CoreRig rig{pultora::testing::CoreRig::NoCoreYet{}};
    QString app;
    std::unique_ptr<telsim::TelSim> sim;
    std::shared_ptr<ScriptedPrompter>& prompter = rig.prompter;
    std::shared_ptr<ManualClock>& clock = rig.clock;
    std::unique_ptr<ComControls> controls;
    std::unique_ptr<ConsoleCore>& core = rig.core;
    // Declared last and so destroyed first, while the core, controls and simulator that it works
    // with still exist.
    std::unique_ptr<ConsoleWindowHost> host;
};

TEST_F(ConsoleTest, SoftphoneStartGoesToTheSoftphoneLink)
{
    // Replaces the fixture's 6 before Show_Main, since loading the window starts the link.
    core->SaveSetting("Setup", "UsedPort", "7");
    host->Show_Main();
    // The softphone's set-up ran: without sound devices or component here it
    // tells the operator why it cannot start.
    ASSERT_FALSE(prompter->prompts.isEmpty());
    EXPECT_TRUE(prompter->prompts.first().text.startsWith("Error: ")) << prompter->prompts.first().text.constData();
    EXPECT_EQ(console().comm.state.InterfaceType, 7);
}

TEST_F(ConsoleTest, LostLineMakesTheMainWindowsAttentionBlink)
{
    logOnAndSetUp();
    QList<QPair<QWidget*, bool>> states;
    // Takes the place of the real window-system call and records each request instead.
    console().setWindowAttention = [&](QWidget* w, bool on) { states.append({w, on}); };
    sim->dropConnection();
    ASSERT_TRUE(waitFor([&] { return console().life.LinError().isActive(); }));
    EXPECT_EQ(console().life.LinError().interval(), 500);
    // Each tick inverts the state: set, cleared, set again.
    for (int tick = 0; tick < 3; ++tick)
        console().life.LinError_Timer();
    QWidget* w = &window();
    // The whole list is compared, so a request too many, or one for another window, fails as well.
    EXPECT_EQ(states, (QList<QPair<QWidget*, bool>>{{w, true}, {w, false}, {w, true}}));
}

TEST_F(ConsoleTest, LineStatesReachTheSpeedButtonWhenItServesTheNumber)
{
    logOnAndSetUp();
    frm_main& w = window();
    QWidget* speed = w.findChild<QWidget*>("SpeedBt");
    ASSERT_NE(speed, nullptr);
    // The caption decides which number the button serves.
    w.setSpeedButtonCaption("101");
    const BlfColors& colours = core->colors();

    sim->reportLineState(11, 3);   // port 11 carries 101
    ASSERT_TRUE(waitFor([&] { return speed->property("BackColor").toUInt() == colours.ColorBlfIntBusy; }));
    // Busy is shown by colour alone; the picture belongs to the forwarded state below.
    EXPECT_TRUE(speed->property("Picture").value<QPixmap>().isNull());

    sim->reportLineState(11, 6);   // forwarded: the picture on the idle colour
    ASSERT_TRUE(waitFor([&] { return !speed->property("Picture").value<QPixmap>().isNull(); }));
    EXPECT_EQ(speed->property("BackColor").toUInt(), colours.ColorBlfIdle);

    // A number the speed button does not serve leaves it alone.
    w.setSpeedButtonCaption("1011");
    // The caption is now 1011, which begins with 101: the numbers must match as a whole, not by
    // their start. The call goes straight to the display code, so there is nothing to wait for.
    console().intake.blf.Show_BLF_Status("101", 4, 1, 0);
    EXPECT_EQ(speed->property("BackColor").toUInt(), colours.ColorBlfIdle);
}

TEST_F(ConsoleTest, BothBlfPagesOpenAtStartPaintLineStatesAndSaveTheirPlaceAtTheClose)
{
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("PULTORA_BIN_DIR") + "/libKnopra10.so", app + "libKnopra10.so"));
    QFile keys(core->paths().File_UserCfg);
    ASSERT_TRUE(keys.open(QIODevice::WriteOnly));
    // The literal is split before Front because F is a hex digit and would be read as part of the
    // \x7F escape; M in Meier is not one, so that entry needs no split.
    keys.write("[BLF1]\r\n0=XXX\x7F" "Front\r\n1=101\x7FMeier\r\n[BLF2]\r\n3=101\r\n4=102\r\n");
    keys.close();
    for (const char* section : {"Blf1", "Blf2"}) {
        core->SaveSetting(section, "BLF_Show", "1");
        // Places are in twips: at 15 per pixel 9000 is exactly 600 pixels and 600 is 40, so
        // converting to pixels and back loses nothing and the close can be expected to save 9000
        // again.
        core->SaveSetting(section, "Left", "9000");
        core->SaveSetting(section, "Top", "600");
    }
    logOnAndSetUp();
    BlfPages& pages = *host->blfPages();
    ASSERT_TRUE(pages.page(1) && pages.page(2));
    EXPECT_TRUE(core->flags().Blf1Shown && core->flags().Blf2Shown);
    // Both keys carry 101, one on each page, so a single report has to reach both pages. Key 4 of
    // the second page carries 102 and shows that other numbers stay idle.
    QWidget* key1 = pages.page(1)->keyWidget(1);
    QWidget* key3 = pages.page(2)->keyWidget(3);
    // Only the part before the \x7F separator becomes the caption.
    EXPECT_EQ(key1->property("Caption").toString(), "101");

    sim->reportLineState(11, 3); // port 11 carries 101
    const quint32 busy = core->colors().ColorBlfIntBusy;
    ASSERT_TRUE(waitFor([&] { return key3->property("BackColor").toUInt() == busy; }));
    // Not waited for: once the second page shows the state, the first must show it too.
    EXPECT_EQ(key1->property("BackColor").toUInt(), busy);
    EXPECT_EQ(pages.page(2)->keyWidget(4)->property("BackColor").toUInt(), core->colors().ColorBlfIdle);

    // Closing the main window has to take both pages with it, clearing their flags and leaving
    // their settings saved.
    window().close();
    EXPECT_FALSE(core->flags().Blf1Shown || core->flags().Blf2Shown);
    for (const char* section : {"Blf1", "Blf2"}) {
        EXPECT_EQ(core->GetSetting(section, "Left"), "9000");
        // Unlike Left, the test never set Totalcount or Width, so these values can only come from
        // the program.
        EXPECT_EQ(core->GetSetting(section, "Totalcount"), "50");
        EXPECT_EQ(core->GetSetting(section, "Width"), "1890");
    }
}

TEST_F(ConsoleTest, StatusGroupShowsItsMembersInTheStatusList)
{
    logOnAndSetUp();
    // Members of a group are stored under its own section with numbers from 1 as keys.
    core->SaveSetting("Group\\Desk\\", "1", "101");
    core->SaveSetting("Group\\Desk\\", "2", "102");
    console().intake.ports.show_tln_Status(1, "Desk");
    ui::ListControl& list = window().roListBox2();
    // isVisibleTo asks whether the list would show with its window, so the result does not hang on
    // the window's own visibility. The two lists take turns: one appears as the other is hidden.
    EXPECT_TRUE(list.isVisibleTo(&window()));
    EXPECT_FALSE(window().roListBox1().isVisibleTo(&window()));
    ASSERT_EQ(list.rowCount(), 2);
    // Rows count from 1, and the columns of a row are separated by tabs.
    EXPECT_TRUE(list.rowText(1).startsWith("Meier\t101\t")) << list.rowText(1).constData();
    EXPECT_TRUE(window().StatusTimer().isActive());
}

TEST_F(ConsoleTest, StartUpShowsTheLoadedWindowAndRaisesItAgain)
{
    host->Show_Main();
    ASSERT_NE(host->window(), nullptr);
    EXPECT_TRUE(host->window()->isVisible());
    // The program's own language file names the menu.
    EXPECT_EQ(host->window()->MenuBar1().item("MenuFile").caption(), "File");
    // Minimised by hand, so that Raise_Main has a state to undo.
    host->window()->setWindowState(Qt::WindowMinimized);
    host->Raise_Main();
    EXPECT_FALSE(host->window()->windowState() & Qt::WindowMinimized);
    host->window()->close();
    EXPECT_TRUE(host->window()->isUnloaded());
}

TEST_F(ConsoleTest, ClosingTheWindowEndsTheAttendantAndTheLink)
{
    logOnAndSetUp();
    bool closed = false;
    QObject::connect(sim.get(), &telsim::TelSim::connectionClosed, [&] { closed = true; });
    window().close();
    EXPECT_TRUE(window().isUnloaded());
    // Two separate things are awaited: the message that ends the attendant, and the closing of the
    // connection. Either may reach the simulator after close() has returned.
    ASSERT_TRUE(waitFor([&] { return sim->exchange.attendantEnded && closed; }));
    EXPECT_FALSE(console().ip.CtiLoggedOn());
    // The port list came during the run: the file holds it.
    QFile f(app + "PULTOVPL.cfg");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("100"));
}

TEST_F(ConsoleTest, MenuItemsReachTheTelephoneSystem)
{
    // Saved before the window loads, as the group is reached through its menu item here and not by
    // a direct call.
    core->SaveSetting("Group", "Desk", "Desk");
    core->SaveSetting("Group\\Desk\\", "1", "101");
    logOnAndSetUp();
    ui::MenuBar& menus = window().MenuBar1();
    menus.item("StatusGrp1").action()->trigger();
    ASSERT_EQ(window().roListBox2().rowCount(), 1);
    EXPECT_TRUE(window().roListBox2().rowText(1).startsWith("Meier\t101\t"));
    // The port list is asked for anew.
    menus.item("MService0").action()->trigger();
    // Set-up already made the first request, so the menu item's own request is the second.
    ASSERT_TRUE(waitFor([&] { return sim->exchange.updateRequests == 2; }));
}

TEST_F(ConsoleTest, StopInsideTheLoadsPauseEndsWithoutAnErrorRecord)
{
    QList<ErrorRecord> records;
    // Connected before Show_Main, so errors during the load are caught too.
    QObject::connect(core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord& r) { records.append(r); });
    clock->onPause = [&](double seconds) {
        // Picks out the one-second pause; other pauses pass without effect. The window is closed
        // while Show_Main is still running further up the stack.
        if (seconds == 1.0)
            window().close();   // a stop request handled inside the load's pause
    };
    host->Show_Main();
    EXPECT_TRUE(window().isUnloaded());
    // Gives work queued by the broken-off load time to run, so that a late error is recorded
    // before the check.
    QTest::qWait(50);
    for (const ErrorRecord& r : records)
        ADD_FAILURE() << r.text.constData() << " / " << r.source.constData();
    EXPECT_TRUE(sim->datagrams.isEmpty());   // no link was started
    QFile log(app + "Log.trc");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is searched as well, which covers errors written there without the signal.
    EXPECT_FALSE(log.readAll().contains("Kuv ERR:"));
}

} // namespace

TEST_F(ConsoleTest, ServiceCommandsReachTheAboutWindowAndTheLinkValues)
{
    host->Show_Main();
    ConsoleState& state = console().comm.state;
    // The values are put straight into the link's state, so the support text can be checked
    // without a log-on. They come back as 12/200 for port and number; the interface 6 is the
    // fixture's UsedPort.
    state.SystemText = "R17.2";
    state.OwnPortIndex = 12;
    state.OwnNumber = "200";
    console().intake.dispatch.DisplayType = 7;
    const QByteArray text = host->console()->service().Make_SupportText(1);
    EXPECT_TRUE(text.contains("\r\nUsed System Software: R17.2\r\nUsed VPL Port and Number: 12/200\r\n"
                              "Used Interface: 6\r\nUsed Display: 7\r\n"))
        << text.toStdString();

    QString aboutTitle;
    // Must be set before the trigger below, which blocks while the modal window is open: the timer
    // fires inside that window's event loop, notes its name and title and closes it. With no modal
    // window, aboutTitle stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* about = QApplication::activeModalWidget()) {
            aboutTitle = about->objectName() + " " + about->windowTitle();
            about->close();
        }
    });
    window().MenuBar1().item("HelpAbout").action()->trigger();
    EXPECT_EQ(aboutTitle, "frm_about " + window().windowTitle());
}
