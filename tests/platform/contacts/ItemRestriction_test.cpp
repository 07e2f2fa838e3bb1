/*
 * Pins down which restriction texts ItemRestriction::parse takes and which contacts the parsed
 * range then admits. The first test checks the field and bounds of the result, and the second
 * passes contacts to admits().
 */
#include "platform/contacts/ItemRestriction.h"

#include <gtest/gtest.h>

using namespace pultora::contacts;

TEST(ItemRestriction, ReadsBothFormsAndRefusesOthers)
{
    const auto both = ItemRestriction::parse(QStringLiteral("[LastName] >= \"Mey\" And [LastName] < \"N\""));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->field, QStringLiteral("LastName"));
    EXPECT_EQ(both->low, QStringLiteral("Mey"));
    EXPECT_EQ(both->high, QStringLiteral("N"));
    // A doubled quote inside the quoted value stands for one quote, and without the And part high
    // stays empty.
    const auto low = ItemRestriction::parse(QStringLiteral("[CompanyName] >= \"Say \"\"Hi\"\"\""));
    ASSERT_TRUE(low);
    EXPECT_EQ(low->low, QStringLiteral("Say \"Hi\""));
    EXPECT_FALSE(low->high);
    for (const char* bad : {"", "[LastName] >= Mey", "[Nope] >= \"A\"", "[LastName] >= \"A\" Or [LastName] < \"B\"",
                            "[LastName] >= \"A\" And [CompanyName] < \"B\"", "[LastName] >= \"A", "[LastName] >= \"A\" x"})
        EXPECT_FALSE(ItemRestriction::parse(QString::fromLatin1(bad))) << bad;
}

TEST(ItemRestriction, AdmitsTheRangeWithoutRegardToCase)
{
    const auto r = ItemRestriction::parse(QStringLiteral("[LastName] >= \"Mey\" And [LastName] < \"N\""));
    ASSERT_TRUE(r);
    ContactItem item;
    for (const char* in : {"Mey", "Meyer", "MEYER", "mz"}) {
        item.LastName = QString::fromLatin1(in);
        EXPECT_TRUE(r->admits(item)) << in;
    }
    // The low bound belongs to the range and the high bound does not, so "Mey" is in and "N" is
    // out. "Me" sorts before "Mey".
    for (const char* out : {"Me", "Ma", "N", "Nagel", ""}) {
        item.LastName = QString::fromLatin1(out);
        EXPECT_FALSE(r->admits(item)) << out;
    }
}
