/*
 * Fills the port table, opens the list of numbered ports and pastes lines picked there into the
 * keys of a BLF page. Copy switches the import mode on; menu function 8 then writes the selected
 * lines from the target key onward and switches the mode off again. The mode outlives the list
 * window while the selection does not, so the tests close the window or the page between the steps
 * to see what a paste still does.
 */
#include "BlfEditRig.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pultora;
using namespace blf_test;

namespace {

class PortList : public ::testing::Test {
protected:
    BlfEditRig rig;

    frm_import* openList()
    {
        rig.portList->Show_frm_import(nullptr);
        return rig.portList->window();
    }
    QList<QByteArray> lines(frm_import& w) const
    {
        QList<QByteArray> v;
        for (int i = 0; i < w.List1().count(); ++i)
            v << w.line(i);
        return v;
    }
    // Adds to the selection by row in the sorted list, counted from 0; rows selected earlier stay
    // selected.
    void select(frm_import& w, const QList<int>& rows)
    {
        for (const int r : rows)
            w.List1().item(r)->setSelected(true);
    }
    void pressCopy(frm_import& w) { QTest::mouseClick(w.CopyButton()->widget(), Qt::LeftButton); }
};

TEST_F(PortList, ListsNumberedPortsInTextOrderWithoutRegardToCase)
{
    ASSERT_NE(rig.openPage(50), nullptr);
    rig.state.PortTable.at(7) = {"110", "Kitchen"};
    rig.state.PortTable.at(12) = {"21", "Hall"};
    rig.state.PortTable.at(3) = {"b7", "lower"};
    rig.state.PortTable.at(30) = {"B5", "upper"};
    rig.state.PortTable.at(2000) = {"a9", "last port"};
    rig.state.PortTable.at(40).Name = "no number"; // not listed
    frm_import* w = openList();
    ASSERT_NE(w, nullptr);
    // Numbers sort as text, so 110 comes before 21. Ignoring case puts a9 before B5, which plain
    // byte order would turn round.
    EXPECT_EQ(lines(*w), (QList<QByteArray>{"110\tKitchen", "21\tHall", "a9\tlast port", "B5\tupper", "b7\tlower"}));
    EXPECT_EQ(w->List1().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(w->objectName(), "frm_import");
}

TEST_F(PortList, OpensAt100100FirstAndWhereItWasClosedAfterwards)
{
    ASSERT_NE(rig.openPage(50), nullptr);
    frm_import* w = openList();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), QPoint(7, 7)); // 100 twips
    EXPECT_EQ(openList(), w);                         // at most once
    w->close();
    // The 7 pixels would convert back to 105 twips; an unmoved window keeps its 100 instead.
    EXPECT_EQ(rig.settingOf("Import", "Left"), "100");
    EXPECT_EQ(rig.settingOf("Import", "Top"), "100");
    rig.settle();
    w = openList();
    ASSERT_NE(w, nullptr);
    // The operator moves it; it comes back there, and stays there over five opens and closes.
    w->move(300, 200);
    const QPoint place = w->pos();
    w->close();
    const QByteArray left = rig.settingOf("Import", "Left"), top = rig.settingOf("Import", "Top");
    EXPECT_EQ(left, QByteArray::number(place.x() * 15));
    // A rounding error between pixels and twips would add up from round to round, which a single
    // reopening could hide.
    for (int i = 0; i < 5; ++i) {
        rig.settle();
        w = openList();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pos(), place);
        w->close();
    }
    EXPECT_EQ(rig.settingOf("Import", "Left"), left);
    EXPECT_EQ(rig.settingOf("Import", "Top"), top);
}

TEST_F(PortList, PasteInCopyModeWritesTheSelectedLinesFromTheKeyOnAlsoBeyondThePage)
{
    ASSERT_NE(rig.openPage(50, fiftyKeys()), nullptr);
    rig.state.PortTable.at(1) = {"301", "Anna"};
    rig.state.PortTable.at(2) = {"302", "Ben"};
    rig.state.PortTable.at(3) = {"303", "Cleo"};
    rig.state.PortTable.at(4) = {"304", "Dan"};
    frm_import* w = openList();
    ASSERT_NE(w, nullptr);
    // Rows 0, 2 and 3 are ports 1, 3 and 4. The gap at row 1 leaves no gap in the keys: the lines
    // go to 48, 49 and 50, and a page of 50 ends at key 49.
    select(*w, {0, 2, 3});
    pressCopy(*w);
    EXPECT_TRUE(rig.importCopyMode);
    rig.command(48, 8);
    // The literal is split because a hex escape swallows every hex digit after it, and the A of
    // Anna is one.
    EXPECT_EQ(rig.entry(48), "301\x7F" "Anna");
    EXPECT_EQ(rig.entry(49), "303\x7F" "Cleo");
    EXPECT_EQ(rig.entry(50), "304\x7F" "Dan"); // written, not shown
    EXPECT_EQ(rig.entry(47), keyOf(47));
    EXPECT_EQ(rig.caption(48), "301");
    EXPECT_EQ(rig.number(49), "303");
    EXPECT_EQ(rig.page(1)->keyCount(), 50);
    EXPECT_TRUE(w->List1().selectedItems().isEmpty());
    EXPECT_FALSE(rig.importCopyMode);
    EXPECT_TRUE(rig.page(1)->resizerAttached());
    // The next paste takes the clipboard again.
    QGuiApplication::clipboard()->setText(QStringLiteral("400\x7FZoe"));
    // Selected without a click on Copy, so the mode stays off and the paste ignores the list.
    select(*w, {1});
    rig.command(0, 8);
    EXPECT_EQ(rig.entry(0), "400\x7FZoe");
}

TEST_F(PortList, TheCopyModeOutlivesTheWindowButAClosedWindowGivesNothingToPaste)
{
    ASSERT_NE(rig.openPage(50, fiftyKeys()), nullptr);
    rig.state.PortTable.at(1) = {"301", "Anna"};
    frm_import* w = openList();
    ASSERT_NE(w, nullptr);
    select(*w, {0});
    pressCopy(*w);
    w->close();
    rig.settle();
    EXPECT_TRUE(rig.importCopyMode);
    // The paste finds no window, leaves key 10 as it was and still ends the mode.
    rig.command(10, 8);
    EXPECT_EQ(rig.entry(10), keyOf(10));
    EXPECT_EQ(rig.caption(10), "210");
    EXPECT_FALSE(rig.importCopyMode);
}

TEST_F(PortList, APageClosedWhileTheImportLetsEventsRunStopsIt)
{
    ASSERT_NE(rig.openPage(50, fiftyKeys()), nullptr);
    for (int i = 1; i <= 3; ++i)
        rig.state.PortTable.at(i) = {QByteArray::number(300 + i), "P"};
    frm_import* w = openList();
    ASSERT_NE(w, nullptr);
    select(*w, {0, 1, 2});
    pressCopy(*w);
    rig.rightClick(0);
    // The page goes while the first line's events run.
    QMetaObject::invokeMethod(rig.page(1), "close", Qt::QueuedConnection);
    // The queued close waits until the import lets events run after writing key 0. The import then
    // has to notice that its page is gone and leave key 1 alone.
    rig.menu->Pop_BLF_Function(8);
    EXPECT_EQ(rig.entry(0), "301\x7FP");
    EXPECT_EQ(rig.entry(1), keyOf(1));
    EXPECT_EQ(rig.page(1), nullptr);
    EXPECT_FALSE(rig.importCopyMode);
}

} // namespace
