// The toolbar and the settings' re-apply in the console as the program
// composes it, against the simulated telephone system: keys typed on the
// toolbar, the redial list, and a new link type without a restart.
#include "tests/console/toolbar/ToolbarRoadRig.h"

#include "console/core/CallBar.h"
#include "console/toolbar/OperatorPanels.h"
#include "console/toolbar/frm_toolbar.h"
#include "platform/com/ComControlSite.h"
#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

using List = QList<QByteArray>;

class ToolbarRoad : public toolbar_road::ToolbarRoadFixture {
protected:
    QWidget* button(int i) { return toolbar().KuvLmButton(i)->widget(); }
    List sentSince(int from) const
    {
        List out;
        for (int i = from; i < rig.sim->attendantIn.size(); ++i)
            out << rig.sim->attendantIn[i].toHex(' ').toUpper();
        return out;
    }
    bool waitState(int s) { return QTest::qWaitFor([&] { return rig.state().AttendantState == s; }, 5000); }
};

TEST_F(ToolbarRoad, OpensAtStartAndOneSpaceOnItAnswersOneOfTwoCalls)
{
    ASSERT_NE(rig.host->panels()->toolbar(), nullptr);
    EXPECT_TRUE(toolbar().isVisible());
    EXPECT_TRUE(rig.core->flags().ToolbarShown);
    rig.sim->offerCall(148, 11, "0891234");
    rig.sim->offerCall(149, 12, "0897777");
    pultora::CallBar& bar = rig.window().callBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.entryCount(1) == 2; }, 5000));
    QTest::keyClick(button(4), Qt::Key_Space);
    ASSERT_TRUE(waitState(4));
    QTest::qWait(100);
    EXPECT_EQ(sentSince(0), (List{"7E 00 02 00 94"}));
    EXPECT_EQ(bar.entryCount(1), 1);

    // F5 on the toolbar holds, as in the main window; F1 is the toolbar's own.
    QFile::remove(rig.appDir.filePath("Language/English.html"));
    const int prompts = rig.prompter->prompts.size();
    QTest::keyClick(button(0), Qt::Key_F1);
    ASSERT_EQ(rig.prompter->prompts.size(), prompts + 1);   // no help file here: the help says so
    EXPECT_TRUE(rig.prompter->prompts.last().text.startsWith("Cannot open the help file"));
    QTest::keyClick(button(0), Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim->attendantIn.size() >= 2; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(sentSince(1), (List{"7E 04 00"}));
}

TEST_F(ToolbarRoad, RedialMenuAfterElevenDialledPartiesRang)
{
    pultora::frm_main& w = rig.window();
    // The system reports each dialled party ringing.
    for (int i = 0; i < 11; ++i) {
        const QByteArray number = "20" + QByteArray::number(i);
        telsim::SimCall call;
        call.portA = rig.sim->exchange.ownPort;
        call.portB = 11;
        call.number = number;
        rig.sim->exchange.calls[400 + i] = call;
        rig.sim->sendAttendant(rig.sim->exchange.alertReport(400 + i));
        const QByteArray key = "WW" + QByteArray::number(i % 10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.menuCaption(key) == number; }, 5000)) << number.constData();
    }
    // Ten places in a cycle: the eleventh number took the first place.
    toolbar().KuvButtonMenu_Click(2);
    pultora::ui::MenuBar& menus = w.MenuBar1();
    QMenu* redial = menus.item("MenuPopupTWW").menu();
    EXPECT_TRUE(redial->isVisible());
    redial->hide();
    EXPECT_EQ(menus.item("TWW0").caption(), "2010");
    EXPECT_EQ(menus.item("TWW1").caption(), "201");
    EXPECT_EQ(menus.item("TWW9").caption(), "209");
    for (int i = 0; i <= 9; ++i)
        EXPECT_TRUE(menus.item("TWW" + QByteArray::number(i)).isVisible()) << i;
    EXPECT_FALSE(menus.item("TWW10").isVisible());
    // Choosing an item dials it.
    const int before = rig.sim->attendantIn.size();
    menus.item("TWW1").action()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim->exchange.dialled.contains("201"); }, 5000));
    EXPECT_GT(rig.sim->attendantIn.size(), before);
}

// The settings dialog is modal: the operator closes it without saving as
// soon as it shows.
void closeSettingsDialogWhenShown()
{
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frm_setup") && w->isVisible())
                static_cast<QDialog*>(w)->reject();
        }
    });
}

TEST_F(ToolbarRoad, SettingsDialogClosedWithANewLinkTypeAndLanguage)
{
    pultora::ConsoleCore& core = *rig.core;
    QFile::copy(core.paths().File_Language, rig.appDir.filePath("Language/Second.dll"));
    QFile cfg(rig.appDir.filePath("Language/Language.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::Append));
    cfg.write("\r\nLang1=Second\r\n");
    cfg.close();
    bool closed = false;
    QObject::connect(rig.sim.get(), &telsim::TelSim::connectionClosed, [&] { closed = true; });

    // Closed without changes: the link stays.
    closeSettingsDialogWhenShown();
    rig.window().MenuBar1().item("Einstellungen").action()->trigger();
    QTest::qWait(100);
    EXPECT_FALSE(closed);
    EXPECT_EQ(rig.state().InterfaceType, 6);

    core.SaveSetting("Language", "Used", "1");
    core.SaveSetting("Setup", "UsedPort", "7");
    closeSettingsDialogWhenShown();
    rig.window().MenuBar1().item("Einstellungen").action()->trigger();
    // The IP link ended as an IP link; the softphone link started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed && rig.sim->exchange.attendantEnded; }, 5000));
    EXPECT_EQ(rig.state().InterfaceType, 7);
    EXPECT_TRUE(core.paths().File_Language.endsWith("/Language/Second.dll"));
    EXPECT_TRUE(core.paths().HelpFilePath.endsWith("/Language/Second.chm"));
    bool softphoneAsked = false;
    for (const auto& p : rig.prompter->prompts)
        softphoneAsked = softphoneAsked || p.text.startsWith("Error: ");
    EXPECT_TRUE(softphoneAsked);
}

} // namespace
