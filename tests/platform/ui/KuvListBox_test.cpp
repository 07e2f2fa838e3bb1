#include "platform/ui/ImageList.h"
#include "platform/ui/KuvListBox.h"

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
