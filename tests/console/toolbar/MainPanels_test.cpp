// The main window's status list, speed button and display keys.
#include "ToolbarRig.h"

#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace toolbar_test {
namespace {

using List = QList<QByteArray>;

class MainPanels : public ToolbarRig {
protected:
    // Searches below the central widget by object name and returns null when nothing matches, so
    // the tests assert the pointer before they click on it.
    QWidget* control(const char* name) { return window().centralWidget()->findChild<QWidget*>(name); }
};

TEST_F(MainPanels, StatusListDialsTheMemberAndTheTimerEndsTheDisplay)
{
    frm_main& w = window();
    ui::ListControl& list = w.roListBox2();
    w.OpenStatusList();
    w.AddStatusRow("Miller\t210\tidle");
    w.AddStatusRow("Smith\t\tunknown");
    EXPECT_EQ(w.StatusTimer().interval(), 15000);

    // The list is empty where a double click must send nothing. In the last case 210 is first
    // logged as a format request, then sent as 45 followed by one byte a digit: 2 is 42, 1 is 41
    // and 0 is 4A.
    struct Case { int row; List sent; } cases[] = {
        {0, {}},                                   // no row chosen
        {2, {}},                                   // no number in the row
        {1, {"format 210 1", "45 42 41 4A"}},      // the member's number, as the operator dials
    };
    for (const Case& c : cases) {
        // Rows count from 1 and 0 clears the choice, so row 1 is Miller and row 2 is Smith, whose
        // number column is empty.
        list.setSelectedIndex(c.row);
        emit list.rowDoubleClicked();
        EXPECT_EQ(take(), c.sent) << c.row;
    }
    // The list keeps its rows and the timer runs on.
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_TRUE(w.StatusTimer().isActive());

    // Calls the timer's handler directly, which spares the test the wait of 15000 ms.
    w.StatusTimer_Timer();
    EXPECT_FALSE(w.StatusTimer().isActive());
    // isVisibleTo asks whether the list would show if the main window did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(list.isVisibleTo(&w));
    EXPECT_TRUE(w.roListBox1().isVisibleTo(&w));
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(MainPanels, StatusListColumnEventSetsTheSortColumn)
{
    frm_main& w = window();
    ui::ListControl& list = w.roListBox2();
    w.OpenStatusList();
    w.AddStatusRow("Smith\t300\tbusy");
    w.AddStatusRow("Adams\t200\tidle");
    emit list.view()->header()->sectionClicked(1);   // column 2
    EXPECT_EQ(list.rowText(1), "Adams\t200\tidle");
}

TEST_F(MainPanels, SpeedButtonDialsOnTheLeftReleaseOnly)
{
    frm_main& w = window();
    QWidget* speed = control("SpeedBt");
    ASSERT_NE(speed, nullptr);
    w.setSpeedButtonVisible(true);
    QTest::mouseClick(speed, Qt::LeftButton);   // no number: nothing
    EXPECT_TRUE(take().isEmpty());
    // The caption is the number that the button dials, so the same left click that sent nothing
    // before now sends 210.
    w.setSpeedButtonCaption("210");
    QTest::mouseClick(speed, Qt::RightButton);  // the menu, no dialling
    QMenu* menu = w.MenuBar1().item("MenuPopupSpeed").menu();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_TRUE(take().isEmpty());
    QTest::mouseClick(speed, Qt::LeftButton);
    EXPECT_EQ(take(), (List{"format 210 1", "45 42 41 4A"}));
}

TEST_F(MainPanels, DisplayKeysPressLeftOkAndRight)
{
    // SetUp has already run Start_Core, so this value comes too late: 33 would be 21 in
    // hexadecimal, yet the OK key below still sends 11.
    core->SaveSetting("Setup", "KeyOK", "33");   // read at start-up only
    window();
    struct Case { const char* key; List sent; } cases[] = {
        {"KuvButtonMenu_0", {"40 0F"}},
        {"KuvButtonMenu_1", {"40 11"}},
        {"KuvButtonMenu_2", {"40 10"}},
    };
    for (const Case& c : cases) {
        QWidget* key = control(c.key);
        ASSERT_NE(key, nullptr) << c.key;
        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_EQ(take(), c.sent) << c.key;
    }
}

} // namespace
} // namespace toolbar_test
