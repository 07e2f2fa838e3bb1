#include "platform/ui/ImageList.h"
#include "platform/ui/KuvListBox.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pultora::ui;

TEST(KuvListBox, GroupsByKeyWithHeaders)
{
    KuvListBox bar;
    EXPECT_EQ(bar.addGroup("B1", "Calls", true), 1);
    EXPECT_EQ(bar.addGroup("B2", "Held", true), 2);
    EXPECT_EQ(bar.addGroup("B1", "again", true), 0);
    EXPECT_EQ(bar.groupCount(), 2);
    EXPECT_EQ(bar.groupNumber("B2"), 2);
    EXPECT_EQ(bar.groupNumber("B3"), 0);
    EXPECT_TRUE(bar.setGroupHeader(1, "Calls - 2"));
    EXPECT_EQ(bar.groupHeader(1), "Calls - 2");
    EXPECT_EQ(bar.view()->topLevelItem(0)->text(0), "Calls - 2");
    EXPECT_FALSE(bar.setGroupHeader(3, "x"));
    EXPECT_TRUE(bar.isGroupOpen(2));
}

TEST(KuvListBox, EntriesInOrderRemovedByNumberAndReportedKey)
{
    ImageList icons;
    QPixmap p(16, 16);
    p.fill(Qt::green);
    icons.add(p);
    icons.add(p);
    KuvListBox bar;
    bar.setIconList(&icons);
    bar.addGroup("B1", "Calls", true);
    EXPECT_EQ(bar.groupKey(1), QByteArray());
    ASSERT_TRUE(bar.addEntry(1, "A17", "0815 - Miller", 1));
    ASSERT_TRUE(bar.addEntry(1, "A18", "4711 - Smith", 0));
    EXPECT_FALSE(bar.addEntry(2, "A19", "none", 0));
    EXPECT_EQ(bar.entryCount(1), 2);
    EXPECT_EQ(bar.entryKey(1, 2), "A18");
    EXPECT_EQ(bar.entryIcon(1, 1), 1);
    EXPECT_EQ(bar.findEntry(1, "A18"), 2);
    EXPECT_FALSE(bar.view()->topLevelItem(0)->child(0)->icon(0).isNull());

    EXPECT_EQ(bar.groupKey(1), "A17"); // none selected: the oldest
    bar.selectEntry(1, 2);
    EXPECT_EQ(bar.groupKey(1), "A18");

    EXPECT_TRUE(bar.removeEntry(1, 1));
    EXPECT_FALSE(bar.removeEntry(1, 5));
    EXPECT_EQ(bar.entryCount(1), 1);
    EXPECT_EQ(bar.entryKey(1, 1), "A18");
    bar.refresh();
}

TEST(KuvListBox, ClickOnEntryChoosesItAndRightButtonIsReported)
{
    KuvListBox bar;
    bar.resize(300, 200);
    bar.addGroup("B1", "Calls", true);
    bar.addEntry(1, "A3", "call", 0);
    bar.show();
    QSignalSpy chosen(&bar, &KuvListBox::entryChosen);
    QSignalSpy mouse(&bar, &KuvListBox::mouseButton);
    QTreeWidgetItem* it = bar.view()->topLevelItem(0)->child(0);
    const QPoint pos = bar.view()->visualItemRect(it).center();
    QTest::mouseClick(bar.view()->viewport(), Qt::LeftButton, {}, pos);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 1);
    EXPECT_EQ(chosen[0][1].toByteArray(), "A3");
    QTest::mousePress(bar.view()->viewport(), Qt::RightButton, {}, pos);
    ASSERT_GE(mouse.size(), 2);
    EXPECT_EQ(mouse.last()[0].toInt(), 2);

    const QPoint header = bar.view()->visualItemRect(bar.view()->topLevelItem(0)).center();
    QTest::mouseClick(bar.view()->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(chosen.size(), 1); // a header is no entry
}

// A double click chooses the entry under its first press, once: whether the
// choice takes the entry away (an answered call: the next one moves up under
// the pointer) or leaves it (a parked call until its report comes).
TEST(KuvListBox, ADoubleClickChoosesTheEntryUnderItsFirstPressOnce)
{
    for (const bool chosenGoes : {true, false}) {
        SCOPED_TRACE(chosenGoes ? "the chosen entry goes" : "the chosen entry stays");
        KuvListBox bar;
        bar.resize(300, 200);
        bar.addGroup("B1", "Calls", true);
        bar.addEntry(1, "A17", "0815 - Miller", 0);
        bar.addEntry(1, "A18", "4711 - Smith", 0);
        bar.show();
        QList<QByteArray> chosen;
        QObject::connect(&bar, &KuvListBox::entryChosen, [&](int group, const QByteArray& key) {
            chosen << key;
            if (chosenGoes)
                bar.removeEntry(group, bar.findEntry(group, key));
        });
        QWidget* rows = bar.view()->viewport();
        const QPoint first = bar.view()->visualItemRect(bar.view()->topLevelItem(0)->child(0)).center();
        // As the window system gives it: press, release, the second press as a double click, release.
        QTest::mouseClick(rows, Qt::LeftButton, {}, first);
        QTest::mouseDClick(rows, Qt::LeftButton, {}, first);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, first);
        EXPECT_EQ(chosen, QList<QByteArray>{"A17"});
        // The next click is a click of its own again.
        QTest::mouseClick(rows, Qt::LeftButton, {}, first);
        EXPECT_EQ(chosen, (QList<QByteArray>{"A17", chosenGoes ? "A18" : "A17"}));
    }
}

// A group's header row as a tree's: a double click anywhere on it but its
// arrow opens or closes the group once, a click on its text does nothing, a
// click on the arrow opens or closes it, and a double click there once.
TEST(KuvListBox, ADoubleClickOnAHeaderRowOpensOrClosesItsGroupOnce)
{
    enum Place { Text, RowEnd, Arrow };
    struct Case {
        const char* name;
        Place place;
        bool doubleClick;
        bool toggles;
    };
    const Case cases[] = {
        {"double click on the text", Text, true, true},
        {"double click at the row's end", RowEnd, true, true},
        {"click on the text", Text, false, false},
        {"click on the arrow", Arrow, false, true},
        {"double click on the arrow", Arrow, true, true},
    };
    for (const Case& c : cases) {
        for (const bool open : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (open ? ", open" : ", closed"));
            KuvListBox bar;
            bar.resize(300, 200);
            bar.addGroup("B1", "Waiting calls - 1", open);
            bar.addEntry(1, "A17", "0815 - Miller", 0);
            bar.addGroup("B2", "Held calls", true);
            bar.show();
            QSignalSpy chosen(&bar, &KuvListBox::entryChosen);
            QWidget* rows = bar.view()->viewport();
            const QRect header = bar.view()->visualItemRect(bar.view()->topLevelItem(0));
            const QPoint at = c.place == Text     ? QPoint(header.left() + 20, header.center().y())
                              : c.place == RowEnd ? QPoint(header.right() - 4, header.center().y())
                                                  : QPoint(header.left() / 2, header.center().y());
            if (c.doubleClick) {
                QTest::mouseClick(rows, Qt::LeftButton, {}, at);
                QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
                QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
            } else {
                QTest::mouseClick(rows, Qt::LeftButton, {}, at);
            }
            EXPECT_EQ(bar.isGroupOpen(1), c.toggles ? !open : open);
            EXPECT_TRUE(bar.isGroupOpen(2));
            EXPECT_EQ(chosen.size(), 0);
        }
    }
}

namespace {

// A shown bar of three open groups with two entries each, all painted.
struct ShownBar {
    KuvListBox bar;
    ShownBar(int height = 400)
    {
        bar.resize(300, height);
        for (int g = 1; g <= 3; ++g) {
            bar.addGroup("B" + QByteArray::number(g), "Group " + QByteArray::number(g), true);
            bar.addEntry(g, "A" + QByteArray::number(g), "0815 - a rather long name of a caller", 0);
            bar.addEntry(g, "C" + QByteArray::number(g), "1", 0);
        }
        bar.show();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QTreeWidgetItem* row(int group, int entry) const
    {
        QTreeWidgetItem* g = bar.view()->topLevelItem(group - 1);
        return entry ? g->child(entry - 1) : g;
    }
};

// Collects what the view's rows area is asked to paint.
struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

// Every row has the height of one measured row, whatever its text or font.
TEST(KuvListBox, RowsShareOneHeightWithoutMeasuringTheirTexts)
{
    ShownBar s;
    const int h = s.bar.view()->visualItemRect(s.row(1, 0)).height();
    EXPECT_GE(h, 16);
    for (int g = 1; g <= 3; ++g)
        for (int e = 0; e <= 2; ++e)
            EXPECT_EQ(s.row(g, e)->sizeHint(0), s.row(1, 0)->sizeHint(0)) << g << " " << e;
    EXPECT_EQ(s.bar.view()->visualItemRect(s.row(3, 2)).height(), h);
}

// A changed header repaints its own row, not the whole bar.
TEST(KuvListBox, AChangedHeaderRepaintsItsRowOnly)
{
    ShownBar s;
    PaintedRegion painted;
    s.bar.view()->viewport()->installEventFilter(&painted);
    s.bar.setGroupHeader(2, "Group 2 - 2");
    s.bar.refresh();
    ShownBar::settle();
    const QRect row = s.bar.view()->visualItemRect(s.row(2, 0));
    EXPECT_FALSE(painted.region.isEmpty());
    EXPECT_EQ(painted.region.boundingRect().top(), row.top());
    EXPECT_EQ(painted.region.boundingRect().bottom(), row.bottom());
}

// The newest entry is brought into view only where it is not in view.
TEST(KuvListBox, TheNewestEntryScrollsIntoViewOnlyWhenOutOfIt)
{
    ShownBar s(70); // room for three rows
    QTreeWidget* view = s.bar.view();
    QScrollBar* bar = view->verticalScrollBar();
    const auto shown = [&](QTreeWidgetItem* it) { return view->viewport()->rect().contains(view->visualItemRect(it)); };
    s.bar.removeEntry(1, 2);
    s.bar.removeEntry(1, 1);
    s.bar.addEntry(1, "N1", "new", 0);   // the second row: in view, stays
    s.bar.refresh();
    ShownBar::settle();
    EXPECT_EQ(bar->value(), 0);
    s.bar.addEntry(1, "N2", "new", 0);   // the third row: in view, stays
    s.bar.refresh();
    ShownBar::settle();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(shown(s.row(1, 2)));
    s.bar.addEntry(1, "N3", "new", 0);   // the fourth row: out of view, scrolls
    s.bar.refresh();
    ShownBar::settle();
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(shown(s.row(1, 3)));
    s.bar.addEntry(3, "N4", "new", 0);   // far below: scrolls there
    s.bar.refresh();
    ShownBar::settle();
    EXPECT_TRUE(shown(s.row(3, 3)));
    EXPECT_FALSE(shown(s.row(1, 3)));
}

// A row shows its present text however often it was drawn before.
TEST(KuvListBox, ARowDrawnAgainShowsWhatItHoldsNow)
{
    ShownBar s;
    QWidget* rows = s.bar.view()->viewport();
    const QRect row = s.bar.view()->visualItemRect(s.row(1, 0));
    const QImage first = rows->grab(row).toImage();
    s.bar.setGroupHeader(1, "Other");
    ShownBar::settle();
    EXPECT_NE(rows->grab(row).toImage(), first);
    s.bar.setGroupHeader(1, "Group 1");
    ShownBar::settle();
    EXPECT_EQ(rows->grab(row).toImage(), first);
}
