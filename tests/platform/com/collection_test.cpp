/*
 * Checks a collection from both sides: through dispatch ids, as a caller that knows only the
 * object would use it, and through its own methods. The first test covers count, access by index
 * and enumeration, the second which items the collection deletes when it goes.
 */
#include "platform/com/ComCollection.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComRegistry.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

TEST(ComCollection, CountItemByOneBasedIndexAndEnumerationByDispatch)
{
    ComRegistry reg{QStringLiteral(COM_FIXTURE_DIR)};
    std::unique_ptr<QObject> table(reg.create(QStringLiteral("Fixture.Table"), nullptr));
    QVariant made;
    ASSERT_TRUE(dispatch::invoke(table.get(), 0x60030002, QVariantList{3}, &made).ok());
    // The returned collection is taken over here and deleted with the test.
    std::unique_ptr<QObject> coll(made.value<QObject*>());
    ASSERT_TRUE(coll);

    QVariant count;
    ASSERT_TRUE(dispatch::invoke(coll.get(), ComCollection::kDispCount, QVariantList{}, &count).ok());
    EXPECT_EQ(count.toInt(), 3);
    for (int i = 1; i <= 3; ++i) {
        QVariant item;
        ASSERT_TRUE(dispatch::invoke(coll.get(), ComCollection::kDispItem, QVariantList{i}, &item).ok());
        EXPECT_EQ(dispatch::defaultValue(item.value<QObject*>()).toString(), QStringLiteral("t%1").arg(i));
    }
    // Just below, just above and far below the valid range of 1 to 3; each must give error 9.
    for (int bad : {0, 4, -1}) {
        const ComError e = dispatch::invoke(coll.get(), ComCollection::kDispItem, QVariantList{bad});
        EXPECT_EQ(e.number, 9) << bad;
        EXPECT_EQ(e.description, QStringLiteral("Subscript out of range"));
    }
    QVariant all;
    ASSERT_TRUE(dispatch::invoke(coll.get(), ComCollection::kDispNewEnum, QVariantList{}, &all).ok());
    QStringList names;
    for (const QVariant& v : all.toList())
        names << dispatch::defaultValue(v.value<QObject*>()).toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")}));
}

TEST(ComCollection, KeepsParentlessItemsAliveAndLeavesOwnedOnesAlone)
{
    QObject owner;
    QPointer<QObject> loose = new QObject;
    QPointer<QObject> owned = new QObject(&owner);
    {
        // The inner block ends the collection's life before the checks below. A QPointer turns
        // null when its object is deleted, which shows that the parentless item went with the
        // collection and the owned one stayed.
        ComCollection c;
        c.Add(QVariant::fromValue(loose.data()));
        c.Add(QVariant::fromValue(owned.data()));
        c.Add(QStringLiteral("text"));
        EXPECT_EQ(c.Count(), 3);
        EXPECT_EQ(c.Item(3).toString(), QStringLiteral("text"));
    }
    EXPECT_TRUE(loose.isNull());
    EXPECT_FALSE(owned.isNull());
}
