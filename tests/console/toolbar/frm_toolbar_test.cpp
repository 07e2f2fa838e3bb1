/*
 * Presses the toolbar's buttons on the rig's console and checks what follows: messages, pauses and
 * beeps in the link's event list, pop-up menus, texts, pictures and the stored place. The rig's
 * window() makes the main window once, and toolbar() shows the toolbar that belongs to it. A
 * setting that is read at load must be stored before the window or toolbar that reads it is made,
 * while feature codes and the console state are set on the link afterwards. take() hands over the
 * events and empties the list, so a comparison covers what came since the take() before it.
 */
#include "ToolbarRig.h"

#include "platform/com/ComDispatch.h"
#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <cmath>
#include <QMenu>

namespace toolbar_test {
namespace {

using List = QList<QByteArray>;

class Toolbar : public ToolbarRig {
protected:
    // A reference into the fake link's state, so a test that writes here changes what the next
    // button press finds.
    ConsoleState& state() { return link.comm.state; }
    void click(int index)
    {
        // Calls the click handler itself, without a mouse event. toolbar() runs first and shows
        // the toolbar, so a test needs no step of its own for that.
        toolbar().KuvLmButton_Click(index);
    }
    // Every dial code the toolbar uses, each its own digits.
    void setCodes()
    {
        // Different digits let the sent bytes tell which code a button took. A code goes out as 45
        // and then one byte a character: 1 to 9 become 41 to 49, 0 becomes 4A and * becomes 4B, so
        // 17 is sent as 45 41 47. The tests for park, forwarding and info text add their own
        // codes.
        auto& c = link.comm.FeatureCodes;
        c[K13_FEAT_CALLBACK_SET] = "13";
        c[K17_FEAT_CALL_INTR] = "17";
        c[K35_FEAT_LINE_REL] = "35";
        c[K04_FEAT_CONF_ON] = "4";
        c[K27_FEAT_CLIR_ON] = "27";
        c[K28_FEAT_CLIR_OFF] = "28";
        c[K08_FEAT_DTMF_ON] = "8";
        c[K07_FEAT_NS_OFF] = "7";
        c[K23_FEAT_VOICE_CALL] = "23";
        c[K16_FEAT_OPEN_DOOR] = "16";
        c[K06_FEAT_NS_ON] = "6";
        c[K43_FEAT_TOGGLE] = "3";
        c[K49_FEAT_XCONT_GIVE_LINE] = "9";
    }
};

// Each function button's command and the bytes it sends, in the console
// state and with the indicators given.
struct CommandCase {
    int index;
    // The tests use 0 for idle and 3 for a call being offered. Several buttons send nothing in a
    // state that does not suit them, such as conference in state 3.
    int attendantState;
    // Toggle and return send this reference as two bytes, the high one first: 300 is 01 2C, and
    // 65535 goes out as FF FF.
    int heldCall;           // 65535: none
    // Two buttons switch by their indicator: with 3 shown, button 12 sends the code for
    // suppression off, and with 5 shown, button 16 ends the night service.
    int indicatorShown;     // -1: none
    // The whole event list is compared, beeps included, so an empty list means the press stayed
    // silent as well.
    List sent;
};

TEST_F(Toolbar, EachFunctionButtonSendsItsCommand)
{
    // Buttons 5, 13, 15, 18 and 22 are not in the table, because they need a target, a menu, an
    // answer or the editor and have tests of their own. For a key that is pressed and released,
    // the release is the key's byte plus 40 in hexadecimal: 19 is 13, then 53.
    const CommandCase cases[] = {
        {0, 4, 65535, -1, {"7E 0B 00"}},                 // transfer
        {0, 0, 65535, -1, {}},                           // transfer while idle: nothing
        {1, 4, 65535, -1, {"7E 01 00"}},                 // release
        {2, 4, 65535, -1, {"7E 0C 02 FF FF"}},           // return
        {3, 4, 65535, -1, {"7E 02 00"}},                 // consultation
        {4, 4, 300, -1, {"7E 03 02 01 2C"}},             // toggle with the held call
        {6, 4, 65535, -1, {"7E 04 00"}},                 // hold
        {7, 0, 65535, -1, {}},                           // callback while idle: nothing
        {7, 3, 65535, -1, {"45 41 43"}},                 // callback code 13
        {8, 4, 65535, -1, {"45 41 47"}},                 // intrusion 17
        {9, 4, 65535, -1, {"7E 09 00 00"}},              // give line
        {10, 4, 65535, -1, {"45 43 45"}},                // line release 35
        {11, 3, 65535, -1, {}},                          // conference while offered: nothing
        {11, 4, 65535, -1, {"45 44"}},                   // conference 4
        {12, 0, 65535, -1, {"45 42 47"}},                // suppression on 27
        {12, 0, 65535, 3, {"45 42 48"}},                 // shown: suppression off 28
        {14, 4, 65535, -1, {"45 48"}},                   // DTMF 8
        {16, 0, 65535, 5, {"45 47"}},                    // night service shown: off 7
        {17, 0, 65535, -1, {"40 13", "40 53"}},          // redial key 19, pressed and released
        {19, 0, 65535, -1, {"45 42 43"}},                // voice call 23
        {20, 4, 65535, -1, {"7E 08 00 00 00"}},          // charges
        {21, 0, 65535, -1, {"40 12", "40 52"}},          // service key 18, pressed and released
    };
    window();
    setCodes();
    for (const CommandCase& c : cases) {
        state().AttendantState = int16_t(c.attendantState);
        state().HeldCallRef = c.heldCall;
        // Sets all ten indicators for each case, so one shown for an earlier case cannot turn a
        // later "on" into an "off".
        for (int i = 0; i < 10; ++i)
            window().setIndicatorVisible(i, i == c.indicatorShown);
        // Drops whatever the preparation left in the event list, so that only this press is
        // compared.
        take();
        click(c.index);
        EXPECT_EQ(take(), c.sent) << "button " << c.index << " state " << c.attendantState;
    }
}

TEST_F(Toolbar, NightServiceForwardingParkAndEmptyCodes)
{
    window();
    setCodes();
    // The target goes into the link's services and not into the core's settings, since the sending
    // side finds it there.
    link.services.put("Setup", "Night", "200");
    click(16);   // night service on: code, target, then OK pressed and released
    List sent = take();
    // Ends the test on a shorter list, because first() and at(1) below need two entries to exist.
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent.first(), "45 46");
    EXPECT_EQ(sent.at(1), "45 42 4A 4A");
    EXPECT_TRUE(sent.contains("40 11"));
    state().AttendantState = 4;
    // The star is part of the code and is sent as 4B, so *56 becomes 4B 45 46 after the leading
    // 45.
    link.comm.FeatureCodes[K09_FEAT_PARKING_ON] = "*56";
    click(5);    // park: the code, then the first free position
    EXPECT_EQ(take(), (List{"45 4B 45 46", "40 41"}));
    state().AttendantState = 0;
    link.comm.FeatureCodes[K02_FEAT_CFU_ON] = "21";
    link.services.put("Setup", "Forward", "300");
    click(15);   // the console forwarded to the stored target
    const List forward = take();
    // Looks for the code 21 and the target 300 anywhere in the list, so other messages between
    // them do not matter.
    EXPECT_TRUE(forward.contains("45 42 41")) << forward.join(" | ").constData();
    EXPECT_TRUE(forward.contains("45 43 4A 4A")) << forward.join(" | ").constData();
    link.comm.FeatureCodes[K23_FEAT_VOICE_CALL] = QByteArray();
    click(19);   // a code the system did not report: a beep, nothing sent
    EXPECT_EQ(take(), List{"beep"});
}

TEST_F(Toolbar, InfoButtonAsksBesideTheToolbarAndStopsOnAnEmptyAnswer)
{
    window();
    setCodes();
    link.comm.FeatureCodes[K21_FEAT_INFO_SEND] = "21";
    frm_toolbar& t = toolbar();
    // An empty answer ends the action after the first question: one prompt is recorded, and the
    // event list stays empty, without even the request for the info text.
    prompter->answerInput(QByteArray());
    click(18);
    ASSERT_EQ(prompter->prompts.size(), 1);
    const InputRequest asked = prompter->prompts.first().input;
    EXPECT_EQ(asked.prompt, "Extension?");
    EXPECT_EQ(asked.title, "Button 18");   // the info button's own caption
    const StoredGeometry g = StoredGeometry::of(t);
    // The question's left edge lies one toolbar width to the left of the toolbar, and its top at
    // half the toolbar's height: top 600 and height 6000 give 3600. nearbyint rounds a half to the
    // even number in the default rounding mode, so 3465.5 becomes 3466.
    EXPECT_EQ(asked.left, int(g.left - g.width));
    EXPECT_EQ(asked.top, int(std::nearbyint(g.top + g.height / 2)));
    EXPECT_TRUE(take().isEmpty());

    prompter->answerInput("210");
    // The two questions take different roads: the extension is answered by the prompter, the info
    // text by the link's services, which log their request as an event.
    link.services.inputAnswers.push_back("Call Miller");
    click(18);
    const List sent = take();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), "input T1051");   // the info text itself is asked by the sender
    EXPECT_TRUE(sent.contains("45 42 41")) << sent.join(" | ").constData();   // code 21
    EXPECT_TRUE(sent.contains("45 42 41 4A")) << sent.join(" | ").constData(); // 210
}

TEST_F(Toolbar, PhoneBookButtonOpensTheEditorOverTheWholeBook)
{
    window();
    click(22);
    // The callback that the rig gives to the panels adds one entry for each opening, so this also
    // proves that the editor opened just once.
    EXPECT_EQ(opened, QStringList{"whole book"});
    EXPECT_TRUE(take().isEmpty());
}

// ------------------------------------------------------------ door opener

TEST_F(Toolbar, DoorMenuShowsTheNumbersAndOpensTheChosenDoor)
{
    window();
    setCodes();
    // The byte 7F parts a door's number from its name. The literal is split after it because the F
    // of "Front" is a hexadecimal digit and would otherwise be read as part of the escape.
    writeFile(core->paths().File_PortCfg,
              "[Doorlist]\r\nTotal=2\r\n1=30\x7F" "Front door\r\n2=31\x7F" "Yard\r\n");
    frm_toolbar& t = toolbar();
    click(13);
    ASSERT_TRUE(t.M_Door()->isVisible());
    // Doors count from 1 as in the file, and an index past the last one gives null.
    ASSERT_NE(t.s_door(2), nullptr);
    EXPECT_EQ(t.s_door(1)->text(), "30");
    EXPECT_EQ(t.s_door(2)->text(), "31");
    EXPECT_EQ(t.s_door(3), nullptr);
    t.M_Door()->hide();
    // The action works with the menu already hidden. Door 2 has the number 31, so the code 16 goes
    // out first and 43 41 follows after the pause.
    t.s_door(2)->trigger();
    // The open-door code, the pause, the door station.
    EXPECT_EQ(take(), (List{"45 41 46", "pause 0.3", "45 43 41"}));
}

TEST_F(Toolbar, MissingOrDamagedDoorList)
{
    window();
    setCodes();
    frm_toolbar& t = toolbar();
    // A total that is empty, zero, negative or not a number gives a beep. A usable total whose
    // first entry is missing gives neither beep nor menu, even though entry 2 has a number.
    struct Case {
        QByteArray file;
        List events;
        bool menu;
    } cases[] = {
        {"", {"beep"}, false},
        {"[Doorlist]\r\nTotal=0\r\n", {"beep"}, false},
        {"[Doorlist]\r\nTotal=-4\r\n1=30\r\n", {"beep"}, false},
        {"[Doorlist]\r\nTotal=2\r\n2=31\r\n", {}, false},   // first number empty: no menu, no beep
        {"[Doorlist]\r\nTotal=junk\r\n1=30\r\n", {"beep"}, false},
    };
    for (const Case& c : cases) {
        writeFile(core->paths().File_PortCfg, c.file);
        t.Check_DoorEntry();
        EXPECT_EQ(take(), c.events) << c.file.constData();
        EXPECT_EQ(t.M_Door()->isVisible(), c.menu) << c.file.constData();
    }
}

TEST_F(Toolbar, DoorListTotalIsCappedAtThePortTable)
{
    window();
    setCodes();
    // The total asks for 99999999 doors while the file lists one. The menu stops at 2001 items,
    // numbered 1 to 2001, and it makes them for entries the file does not have too.
    writeFile(core->paths().File_PortCfg, "[Doorlist]\r\nTotal=99999999\r\n1=30\x7Fone\r\n");
    frm_toolbar& t = toolbar();
    t.Check_DoorEntry();
    EXPECT_TRUE(t.M_Door()->isVisible());
    EXPECT_EQ(t.M_Door()->actions().size(), 2001);
    EXPECT_NE(t.s_door(2001), nullptr);
    EXPECT_EQ(t.s_door(2002), nullptr);
    t.M_Door()->hide();
    // A second call makes the items anew rather than adding to them.
    t.Check_DoorEntry();
    EXPECT_EQ(t.M_Door()->actions().size(), 2001);
    t.M_Door()->hide();
}

// ------------------------------------------------------------ menus

TEST_F(Toolbar, RedialMenuCopiesTheMainListAndShowsOnlyFilledItems)
{
    frm_main& w = window();
    frm_toolbar& t = toolbar();
    ui::MenuItem& root = w.MenuBar1().item("MenuPopupTWW");
    w.setMenuCaption("WW1", "220");
    // The first place decides whether the menu opens at all, so a number in the second place alone
    // is not enough.
    t.KuvButtonMenu_Click(2);   // WW0 empty: no menu, even with WW1 filled
    EXPECT_FALSE(root.menu()->isVisible());
    w.setMenuCaption("WW0", "210");
    t.KuvButtonMenu_Click(2);
    EXPECT_TRUE(root.menu()->isVisible());
    root.menu()->hide();
    // With two places filled, TWW0 and TWW1 show and the other nine items hide.
    for (int i = 0; i <= 10; ++i) {
        const QByteArray key = "TWW" + QByteArray::number(i);
        EXPECT_EQ(w.MenuBar1().item(key).isVisible(), i <= 1) << key.constData();
    }
    EXPECT_EQ(w.MenuBar1().item("TWW1").caption(), "220");
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(Toolbar, MenuButtonsPopUpTheMainWindowsToolbarMenus)
{
    // A message menu without any text has nothing to show and stays closed.
    core->SaveSetting("Setup", "MsgTxt1", "Back at 2");
    frm_main& w = window();
    frm_toolbar& t = toolbar();
    // The position is the menu button's index. Index 2 is the redial menu, which opens only with a
    // number in WW0 and is tested above, so it is passed over here.
    const char* roots[] = {"MenuPopupTUmltg", "MenuPopupTNacht", nullptr, "MenuPopupTMSG", "MenuPopupTService"};
    for (int i = 0; i < 5; ++i) {
        if (!roots[i])
            continue;
        QMenu* menu = w.MenuBar1().item(roots[i]).menu();
        t.KuvButtonMenu_Click(i);
        EXPECT_TRUE(menu->isVisible()) << roots[i];
        menu->hide();
    }
}

TEST_F(Toolbar, MessageMenuFollowsTheStoredTexts)
{
    // Text 3 is left out on purpose: its two items hide, and text 4 keeps its own number instead
    // of moving up.
    core->SaveSetting("Setup", "MsgTxt1", "Back at 2");
    core->SaveSetting("Setup", "MsgTxt2", "In a meeting");
    core->SaveSetting("Setup", "MsgTxt4", "Please call");
    core->SaveSetting("Setup", "MsgTxt5", "Lunch");
    frm_main& w = window();
    ui::MenuBar& bar = w.MenuBar1();
    for (int i = 1; i <= 5; ++i) {
        const QByteArray n = QByteArray::number(i);
        EXPECT_EQ(bar.item("TMsg" + n).isVisible(), i != 3) << i;
        EXPECT_EQ(bar.item("Msg" + n).isVisible(), i != 3) << i;
    }
    EXPECT_EQ(bar.item("TMsg4").caption(), "Please call");
    // A text deleted in the settings dialog: both its items hide after the dialog.
    core->SaveSetting("Setup", "MsgTxt2", QByteArray());
    // Runs the step that follows the settings dialog, which brings the stored change into menus
    // that are already built.
    w.check_after_Setup();
    EXPECT_FALSE(bar.item("TMsg2").isVisible());
    EXPECT_FALSE(bar.item("Msg2").isVisible());
    EXPECT_TRUE(bar.item("TMsg1").isVisible());
}

// ------------------------------------------------------------ texts, pictures, place

TEST_F(Toolbar, TextsAndPicturesOfEveryButton)
{
    core->SaveSetting("Setup", "Forward", "0815");
    window();
    frm_toolbar& t = toolbar();
    EXPECT_EQ(t.windowTitle(), "Toolbar");
    for (int i = 0; i < frm_toolbar::FunctionButtons; ++i) {
        ComControlSite* b = t.KuvLmButton(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->widget()->objectName(), QStringLiteral("KuvLmButton_%1").arg(i));
        // The captions come from the rig's language file at 2001 plus the index and the tips at
        // 92001 plus the index, so button 4 reads 2005 and 92005. Button 22 has no entry in those
        // ranges and shows text 3075 as both caption and tip.
        const QString caption = i == 22 ? "Phone book" : QStringLiteral("Button %1").arg(i);
        const QString tip = i == 22 ? "Phone book" : QStringLiteral("Tip %1").arg(i);
        EXPECT_EQ(dispatch::value(b, "Caption").toString(), caption);
        EXPECT_EQ(b->toolTipText(), tip);
        EXPECT_FALSE(dispatch::value(b, "Picture").value<QPixmap>().isNull()) << i;
        EXPECT_EQ(dispatch::value(b, "BorderEdged").toBool(), false);
    }
    for (int i = 0; i < frm_toolbar::MenuButtons; ++i) {
        ComControlSite* b = t.KuvButtonMenu(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->widget()->objectName(), QStringLiteral("KuvButtonMenu_%1").arg(i));
        EXPECT_FALSE(dispatch::value(b, "Picture").value<QPixmap>().isNull()) << i;
    }
    // The menu buttons sit beside buttons 15, 16, 17, 18 and 21, which make room for them.
    EXPECT_EQ(t.KuvButtonMenu(4)->top(), t.KuvLmButton(21)->top());
    EXPECT_LT(t.KuvLmButton(21)->width(), t.KuvLmButton(20)->width());
    ui::MenuBar& bar = main->MenuBar1();
    // The forwarding target was stored before window(), so the item shows it from the load on. No
    // night target is stored in this test, and its item shows a star.
    EXPECT_EQ(bar.item("umltgziel").caption(), "0815");
    EXPECT_EQ(bar.item("Nachtziel").caption(), "*");
    EXPECT_EQ(bar.item("umltgchange").caption(), "Change forwarding");
}

TEST_F(Toolbar, LanguageChangeReachesALoadedToolbarOnly)
{
    frm_main& w = window();
    core->SaveSetting("Language", "Used", "1");
    w.check_after_Setup();   // the toolbar is closed: its texts wait for its load
    // Applying the settings must not make a toolbar as a side effect, so the pointer is still null
    // and the flag still off.
    EXPECT_EQ(panels->toolbar(), nullptr);
    EXPECT_FALSE(core->flags().ToolbarShown);
    frm_toolbar& t = toolbar();
    EXPECT_EQ(t.windowTitle(), "Symbolleiste");
    core->SaveSetting("Language", "Used", " ");   // blank: language 0
    w.check_after_Setup();
    // The same toolbar object gets the new texts in place, which is why the reference taken before
    // the change is still good here.
    EXPECT_EQ(t.windowTitle(), "Toolbar");
    EXPECT_EQ(dispatch::value(t.KuvLmButton(0), "Caption").toString(), "Button 0");
    EXPECT_TRUE(core->paths().HelpFilePath.endsWith("/Language/English.chm"));
}

TEST_F(Toolbar, OpensWhereItWasClosed)
{
    window();
    core->SaveSetting("ToolBar", "Left", "3000");
    core->SaveSetting("ToolBar", "Top", "1500");
    core->SaveSetting("ToolBar", "Width", "2700");
    core->SaveSetting("ToolBar", "Height", "6000");
    // One round could hide a small rounding error between the stored units and the window's own.
    // Over five rounds such an error would add up and show in the stored values.
    for (int round = 0; round < 5; ++round) {
        toolbar();
        EXPECT_TRUE(core->flags().ToolbarShown);
        main->companions().unloadToolbar();
        EXPECT_FALSE(core->flags().ToolbarShown);
        // No event loop runs between the rounds, so objects waiting for deleteLater are destroyed
        // here, before the next toolbar is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(core->GetSetting("ToolBar", "Left"), "3000") << round;
        EXPECT_EQ(core->GetSetting("ToolBar", "Top"), "1500") << round;
        EXPECT_EQ(core->GetSetting("ToolBar", "Width"), "2700") << round;
        EXPECT_EQ(core->GetSetting("ToolBar", "Height"), "6000") << round;
    }
}

// A stored Left beyond the work area opens the toolbar at 10; each stored value
// that is not above 0 leaves its part at the design: the size, and the place
// beside the main window where the first start puts it.
TEST_F(Toolbar, LeftBeyondTheWorkAreaAndValuesNotAbove0)
{
    struct Case {
        const char *left, *top, *width, *height;
        double wantLeft, wantTop, wantWidth, wantHeight;   // -1: beside the main window
    };
    // Each part is judged by itself: in the second row the Left of -1500 is replaced while Top 600
    // and the size stay, and in the last row Left 3000 stays while the other three fall back.
    const Case cases[] = {
        {"99999", "600", "0", "-5", 10, 600, 2385, 6930},
        {"-1500", "600", "2700", "6000", -1, 600, 2700, 6000},
        {"0", "-300", "2700", "6000", -1, -1, 2700, 6000},
        {"3000", "0", "-2700", "0", 3000, -1, 2385, 6930},
    };
    window();
    for (const Case& c : cases) {
        core->SaveSetting("ToolBar", "Left", c.left);
        core->SaveSetting("ToolBar", "Top", c.top);
        core->SaveSetting("ToolBar", "Width", c.width);
        core->SaveSetting("ToolBar", "Height", c.height);
        const StoredGeometry owner = StoredGeometry::of(*main);
        frm_toolbar& t = toolbar();
        const StoredGeometry g = StoredGeometry::of(t);
        // Beside the main window means at its right edge: an owner at left 1000 with width 8000
        // puts the toolbar at 9000. The top is then the owner's own top.
        EXPECT_NEAR(g.left, c.wantLeft < 0 ? owner.left + owner.width : c.wantLeft, 15) << c.left;
        EXPECT_NEAR(g.top, c.wantTop < 0 ? owner.top : c.wantTop, 15) << c.top;
        EXPECT_NEAR(g.width, c.wantWidth, 15) << c.width;
        EXPECT_NEAR(g.height, c.wantHeight, 15) << c.height;
        main->companions().unloadToolbar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Toolbar, ResizingScalesTheButtons)
{
    window();
    frm_toolbar& t = toolbar();
    // Read before the resize, as the expected place is twice this value. The 2 pixels of tolerance
    // leave room for rounding.
    const int before = t.KuvLmButton(3)->widget()->geometry().top();
    t.resize(t.width(), t.height() * 2);
    EXPECT_NEAR(t.KuvLmButton(3)->widget()->geometry().top(), before * 2, 2);
}

TEST_F(Toolbar, NoToolbarWhileShuttingDown)
{
    window();
    core->flags().ShuttingDown = true;
    // Goes to the companions directly, because the rig's toolbar() dereferences the pointer, which
    // is null in this case.
    main->companions().showToolbar(main);
    EXPECT_EQ(panels->toolbar(), nullptr);
    EXPECT_FALSE(core->flags().ToolbarShown);
    // Put back before TearDown closes the window, so that it closes with the flag as in the other
    // tests.
    core->flags().ShuttingDown = false;
}

TEST_F(Toolbar, MainWindowMinimisedHidesAndRestoredShowsTheToolbar)
{
    frm_main& w = window();
    frm_toolbar& t = toolbar();
    EXPECT_TRUE(t.isVisible());
    w.companions().setToolbarOnScreen(false);
    EXPECT_FALSE(t.isVisible());
    // The flag says that the toolbar is open, not that it can be seen, so hiding it along with the
    // main window leaves the flag set.
    EXPECT_TRUE(core->flags().ToolbarShown);
    t.setWindowState(Qt::WindowMinimized);   // as the window manager leaves it
    // Showing the window is not enough here: the minimised state must be cleared too, or the
    // toolbar would come back as minimised.
    w.companions().setToolbarOnScreen(true);
    EXPECT_TRUE(t.isVisible());
    EXPECT_FALSE(t.windowState() & Qt::WindowMinimized);
}

} // namespace
} // namespace toolbar_test
