/*
 * Drives a whole main window and checks its menus, shortcuts, list columns and its reaction to
 * changed settings. A test stores its settings first, has the window built, runs Form_Load or
 * BuildMenues and then reads items back by key through MenuBar1. Settings changed after that show
 * up through a further call, such as Load_grp_menue, check_after_Setup or the opening of a popup.
 * The core, the call log and the recording link are shared with the fixture, and tests that
 * compare the log clear it first, so that calls made while loading do not count.
 */
#include "WindowFixture.h"

#include "console/window/MenuTree.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QApplication>
#include <QTest>

using namespace pultora;
using namespace pultora::testing;

namespace {
class Menus : public WindowFixture {};

// Goes by the items' own visible flag, in child order, and writes an item without a key, such as a
// separator, as "-". An expected list therefore checks order and separators too, and the menu need
// not be open.
QStringList shownKeys(ui::MenuItem& menu)
{
    QStringList keys;
    for (ui::MenuItem* c : menu.children())
        if (c->isVisible())
            keys << QString::fromLatin1(c->key().isEmpty() ? QByteArray("-") : c->key());
    return keys;
}

// The items the menu itself lays out, as the operator sees it open.
QStringList drawnKeys(ui::MenuItem& menu)
{
    QStringList keys;
    // QMenu gives an empty rectangle for an action it leaves out of its layout. By default that
    // includes a separator with nothing after it, which shownKeys would still list.
    for (ui::MenuItem* c : menu.children())
        if (!menu.menu()->actionGeometry(c->action()).isEmpty())
            keys << QString::fromLatin1(c->key().isEmpty() ? QByteArray("-") : c->key());
    return keys;
}
} // namespace

TEST_F(Menus, WholeTreeIsBuiltWithKeysCaptionsAndImages)
{
    auto w = makeWindow();
    w->Form_Load();
    ui::MenuBar& bar = w->MenuBar1();
    for (const MenuRow& row : menuTree())
        if (!row.separator()) {
            EXPECT_NE(bar.find(row.key), nullptr) << row.key.constData();
        }
    for (const QByteArray& root : menuPopupRoots())
        EXPECT_TRUE(bar.item(root).isPopupRoot());
    // Counts the entries of the native bar itself; a popup root that slipped into it would raise
    // the number.
    EXPECT_EQ(w->menuBar()->actions().size(), 4);
    EXPECT_EQ(bar.item("MenuFile").caption(), "&File");
    EXPECT_EQ(bar.item("Toolbar").caption(), "Toolbar");
    EXPECT_EQ(bar.item("popB_Mobil").caption(), " ");
    EXPECT_EQ(bar.item("BLF13").caption(), QByteArray()); // text the file lacks: empty
    EXPECT_EQ(bar.item("umltgziel").caption(), QByteArray());
    EXPECT_EQ(bar.item("Nachtziel").caption(), "*");
    EXPECT_FALSE(bar.item("SearchName").action()->icon().isNull());
    EXPECT_TRUE(bar.item("SearchCompany").action()->icon().isNull());
    EXPECT_FALSE(bar.item("MService4").action()->icon().isNull()); // the indicator's picture
}

TEST_F(Menus, ShortcutsLeavePlainFunctionKeysToTheConsole)
{
    auto w = makeWindow();
    w->Form_Load();
    ui::MenuBar& bar = w->MenuBar1();
    const std::pair<const char*, QKeySequence> cases[] = {
        {"Toolbar", QKeySequence(Qt::CTRL | Qt::Key_F1)},      {"Blf", QKeySequence(Qt::CTRL | Qt::Key_F2)},
        {"Einstellungen", QKeySequence(Qt::CTRL | Qt::Key_F12)}, {"exit", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"SearchName", QKeySequence(Qt::CTRL | Qt::Key_F3)},   {"SearchCompany", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {"StatusSingle", QKeySequence(Qt::CTRL | Qt::Key_F5)}, {"HelpHelp", QKeySequence(Qt::Key_F1)},
    };
    for (auto [key, seq] : cases)
        EXPECT_EQ(bar.item(key).action()->shortcut(), seq) << key;
    // Searches the whole window, so an action that is not a menu item is held to the same rule.
    for (QAction* a : w->findChildren<QAction*>()) {
        const QKeySequence s = a->shortcut();
        if (s.isEmpty())
            continue;
        const QKeyCombination k = s[0];
        // Relies on Qt numbering the function keys in sequence. Ctrl+F5 passes because it has a
        // modifier, and plain F1 passes because the range starts at F2.
        const bool plainF2toF12 = k.keyboardModifiers() == Qt::NoModifier && k.key() >= Qt::Key_F2 && k.key() <= Qt::Key_F12;
        EXPECT_FALSE(plainF2toF12) << a->objectName().toStdString();
    }
}

TEST_F(Menus, StyleAndColoursFromMenuStyle)
{
    struct Case { const char* stored; int style; bool c1; quint32 color1; bool c2; };
    // A missing value gives style 1, while the unreadable "abc" gives 0, the same as a stored "0".
    // The missing case runs first, before the loop has stored a MenuStyle.
    const Case cases[] = {
        {nullptr, 1, true, 0xE0E0E0, false}, {"2", 2, false, 0, true}, {"3", 3, false, 0, false},
        {"0", 0, false, 0, false},           {"4", 4, true, 0xC0C0C0, false}, {"abc", 0, false, 0, false},
    };
    for (const Case& c : cases) {
        // The previous window was local to the loop body and is already destroyed, so nothing from
        // that pass still uses the core dropped here.
        core.reset();
        if (c.stored)
            setting("Setup", "MenuStyle", c.stored);
        auto w = makeWindow();
        w->BuildMenues();
        ui::MenuBar& bar = w->MenuBar1();
        EXPECT_EQ(bar.style(), c.style) << (c.stored ? c.stored : "none");
        EXPECT_EQ(bar.hasColor1(), c.c1);
        // Where no colour is expected, the 0 in the table is only a filler and is not compared.
        if (c.c1) {
            EXPECT_EQ(bar.color1(), c.color1);
        }
        EXPECT_EQ(bar.hasColor2(), c.c2);
        if (c.c2) {
            EXPECT_EQ(bar.color2(), 0xFFC0C0u);
        }
    }
}

TEST_F(Menus, HiddenFromTheBuildOn)
{
    auto w = makeWindow();
    w->Form_Load();
    ui::MenuBar& bar = w->MenuBar1();
    // No groups or info texts are stored here, so these popups show nothing, while the two menus
    // below keep their fixed first item and its separator.
    EXPECT_TRUE(shownKeys(bar.item("popWW")).isEmpty());
    EXPECT_TRUE(shownKeys(bar.item("MenuPopupTWW")).isEmpty());
    EXPECT_TRUE(shownKeys(bar.item("MenuPopupTMSG")).isEmpty());
    EXPECT_EQ(shownKeys(bar.item("MenuStatus")), QStringList({"StatusSingle", "-"}));
    EXPECT_EQ(shownKeys(bar.item("BLF10")), QStringList({"Msg0", "-"}));
    // A separator with nothing below it is drawn all the same.
    for (const char* menu : {"MenuStatus", "BLF10"})
        EXPECT_EQ(drawnKeys(bar.item(menu)), shownKeys(bar.item(menu))) << menu;
}

TEST_F(Menus, StatusGroupsInTheStoresOrderAtMostFifteen)
{
    makeCore();
    // The names count down, from "Group 20" at i = 1 to "Group 1" at i = 20, so a menu that sorted
    // them would fail. Twenty entries also exceed the fifteen items.
    for (int i = 1; i <= 20; ++i) {
        const QByteArray name = "Group " + QByteArray::number(21 - i);
        core->SaveSetting("Group", name, name);
    }
    auto w = makeWindow();
    w->Form_Load();
    ui::MenuBar& bar = w->MenuBar1();
    for (int i = 1; i <= 15; ++i) {
        ui::MenuItem& item = bar.item("StatusGrp" + QByteArray::number(i));
        EXPECT_TRUE(item.isVisible());
        // StatusGrp1 shows "Group 20" and StatusGrp15 shows "Group 6"; "Group 5" to "Group 1" find
        // no item.
        EXPECT_EQ(item.caption(), "Group " + QByteArray::number(21 - i));
    }
    // StatusSingle, the separator and fifteen groups make 17.
    EXPECT_EQ(drawnKeys(bar.item("MenuStatus")).size(), 17);
    // Without a key the whole section goes. Reloading must then hide the items filled before, not
    // just skip filling them.
    core->DeleteSetting("Group");
    w->Load_grp_menue();
    EXPECT_EQ(shownKeys(bar.item("MenuStatus")), QStringList({"StatusSingle", "-"}));
    EXPECT_EQ(drawnKeys(bar.item("MenuStatus")), QStringList({"StatusSingle", "-"}));
}

TEST_F(Menus, GroupEntryWithoutNameUsesUpNoItem)
{
    writeFile(settingsDir.filePath("Pultora 2.0.ini"), "[Group]\r\n=\r\nA=A\r\nB=B\r\n");
    auto w = makeWindow();
    w->Form_Load();
    ui::MenuBar& bar = w->MenuBar1();
    // The "=" line has neither name nor value. If it used up an item, A would move to StatusGrp2
    // and B to StatusGrp3.
    EXPECT_EQ(bar.item("StatusGrp1").caption(), "A");
    EXPECT_EQ(bar.item("StatusGrp2").caption(), "B");
    EXPECT_FALSE(bar.item("StatusGrp3").isVisible());
}

TEST_F(Menus, MessageItemsFollowTheStoredInfoTexts)
{
    setting("Setup", "MsgTxt3", "Back at 3 pm");
    auto w = makeWindow();
    w->Form_Load();
    ui::MenuBar& bar = w->MenuBar1();
    // The number in the setting's name picks the item: MsgTxt3 shows Msg3, TMsg3 and MsgSP3, and
    // the gap left by 1 and 2 is not closed up.
    EXPECT_EQ(shownKeys(bar.item("BLF10")), QStringList({"Msg0", "-", "Msg3"}));
    EXPECT_EQ(shownKeys(bar.item("MenuPopupTMSG")), QStringList({"TMsg3"}));
    EXPECT_EQ(bar.item("TMsg3").caption(), "Back at 3 pm");

    // The call returns while the popup is still open, so the test can inspect the menu and has to
    // hide it itself.
    w->Popup_speedDialMenu(QPoint(5, 5));
    EXPECT_EQ(shownKeys(bar.item("popSP_Msg")), QStringList({"MsgSP3"}));
    EXPECT_EQ(bar.item("MsgSP3").caption(), "Back at 3 pm");
    EXPECT_TRUE(bar.item("MenuPopupSpeed").menu()->isVisible());
    bar.item("MenuPopupSpeed").menu()->hide();

    // No reload follows the deletion, so the empty list shows that opening the popup reads the
    // texts afresh.
    core->DeleteSetting("Setup", "MsgTxt3");
    w->Popup_speedDialMenu(QPoint(5, 5));
    EXPECT_TRUE(shownKeys(bar.item("popSP_Msg")).isEmpty());
    bar.item("MenuPopupSpeed").menu()->hide();
}

TEST_F(Menus, ListColumnsCaptionsAndGroups)
{
    auto w = makeWindow();
    w->Form_Load();
    ui::KuvListBox& bar = w->Bar_Main();
    EXPECT_EQ(bar.groupNumber("B1"), 1);
    EXPECT_EQ(bar.groupNumber("B2"), 2);
    EXPECT_EQ(bar.groupHeader(1), "Calls");
    EXPECT_EQ(bar.groupHeader(2), "Held calls");
    ui::ListControl& l1 = w->roListBox1();
    ASSERT_EQ(l1.columnCount(), 10);
    EXPECT_EQ(l1.columnCaption(1), "Name");
    EXPECT_EQ(l1.columnCaption(6), "E-mail");
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(l1.isColumnShown(c)) << c;
    // Columns count from 1. The last four exist and keep a width of 5, but are not shown.
    for (int c = 7; c <= 10; ++c) {
        EXPECT_FALSE(l1.isColumnShown(c)) << c;
        EXPECT_EQ(l1.columnWidth(c), 5);
    }
    ui::ListControl& l2 = w->roListBox2();
    ASSERT_EQ(l2.columnCount(), 3);
    EXPECT_EQ(l2.columnCaption(2), "Number"); // from section Statistik
    EXPECT_EQ(l2.columnCaption(3), "State");
}

TEST_F(Menus, SavedWidthsComeBackAndCannotUnhideTheHiddenFields)
{
    makeCore();
    // One width for each of the ten columns; the 3000s ask for the four hidden ones to be wide.
    writeFile(core->paths().File_UserCfg, "[Phonebook]\r\nWidth=2000,1000,900,900,900,900,3000,3000,3000,3000\r\n");
    {
        // The block destroys the first window before the second is made, so the widths can come
        // back only from what was saved, not from a live window.
        auto w = makeWindow();
        w->Form_Load();
        EXPECT_EQ(w->roListBox1().columnWidth(1), 2000);
        EXPECT_FALSE(w->roListBox1().isColumnShown(8));
        w->roListBox1().setColumnWidth(2, 2400);
        w->roListBox2().setColumnWidth(3, 1800);
        w->Form_Unload();
    }
    auto again = makeWindow();
    again->Form_Load();
    EXPECT_EQ(again->roListBox1().columnWidth(2), 2400);
    EXPECT_EQ(again->roListBox2().columnWidth(3), 1800);
}

TEST_F(Menus, LanguageChangeAfterSettingsReappliesCaptionsKeepsOthers)
{
    auto w = makeWindow();
    w->Form_Load();
    core->flags().ToolbarShown = true;
    // Two texts set at run time with opposite fates: the language change keeps the WW0 caption but
    // replaces the group header, losing its " - 2".
    w->setMenuCaption("WW0", "0815");
    w->Bar_Main().setGroupHeader(1, "Calls - 2");
    core->SaveSetting("Language", "Used", "1");
    log.calls.clear();
    w->check_after_Setup();
    ui::MenuBar& bar = w->MenuBar1();
    EXPECT_EQ(bar.item("MenuFile").caption(), "&Datei");
    EXPECT_EQ(bar.item("Toolbar").caption(), "Symbolleiste");
    EXPECT_EQ(bar.item("MenuSearch").caption(), QByteArray());
    EXPECT_EQ(bar.item("WW0").caption(), "0815");
    EXPECT_EQ(w->Bar_Main().groupHeader(1), "Anrufe");
    EXPECT_EQ(w->roListBox2().columnCaption(2), "Nummer");
    EXPECT_TRUE(core->paths().File_Language.endsWith("Deutsch.dll"));
    // Comparing the whole list also shows that the link was not restarted, since the connection
    // settings did not change.
    EXPECT_EQ(log.calls, QStringList({"Warte 0.3", "Make_Toolbar_Strings", "check_attendant_server 0"}));
}

TEST_F(Menus, ConnectionChangeAfterSettingsRestartsTheLink)
{
    auto w = makeWindow();
    w->Form_Load();
    core->SaveSetting("Setup", "UsedPort", "6");
    log.calls.clear();
    w->check_after_Setup();
    // The old interface is closed before the new one is started.
    EXPECT_EQ(log.calls, QStringList({"Warte 0.3", "check_attendant_server 0", "CloseInterface", "init_systemInterface"}));
    EXPECT_EQ(link->InterfaceType(), 6);
    log.calls.clear();
    w->check_after_Setup();
    // The port is the same as at the last check, so a second check leaves the link alone.
    EXPECT_EQ(log.calls, QStringList({"Warte 0.3", "check_attendant_server 0"}));
    core->SaveSetting("Sonstiges", "UsedPhoneBook", "1");
    w->check_after_Setup();
    EXPECT_EQ(directory->PhoneBookType(), 1);
}

TEST_F(Menus, ChosenItemGoesToTheDispatcherWithItsKey)
{
    makeCore();
    QByteArrayList chosen;
    link = std::make_unique<RecordingLink>(log);
    // Built by hand instead of through makeWindow, because dispatch has to be replaced before the
    // window is constructed from the parts. The lambda holds chosen by reference, so chosen is
    // declared before the window and outlives it.
    MainWindowParts parts = recordingParts();
    parts.dispatch = [&](ui::MenuItem& item) { chosen << item.key(); };
    frm_main w(*core, parts);
    w.BuildMenues();
    w.MenuBar1().item("exit").action()->trigger();
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "c"
    // of "ck" would become part of it.
    w.MenuBar1().item("popZur\xfc" "ck").action()->trigger();
    EXPECT_EQ(chosen, QByteArrayList({"exit", "popZur\xfc" "ck"}));
}

TEST_F(Menus, KeyboardShortcutsReachTheDispatcher)
{
    makeCore();
    QByteArrayList chosen;
    link = std::make_unique<RecordingLink>(log);
    MainWindowParts parts = recordingParts();
    parts.dispatch = [&](ui::MenuItem& item) { chosen << item.key(); };
    frm_main w(*core, parts);
    w.Form_Load();
    // Qt matches window shortcuts only in the active window, so without this the key clicks would
    // not trigger the menu actions.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClick(&w, Qt::Key_F2);
    QTest::keyClick(&w, Qt::Key_F12, Qt::ControlModifier);
    // Four key clicks but three entries: plain F2 belongs to no menu item and must not reach the
    // dispatcher.
    EXPECT_EQ(chosen, QByteArrayList({"Toolbar", "HelpHelp", "Einstellungen"}));
}
