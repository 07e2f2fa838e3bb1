// Console text (Windows-1252) against the database's UTF-8.
#include "console/directory/DbText.h"

#include <gtest/gtest.h>

using namespace pultora;

TEST(DbText, EveryByteMakesTheRoundTrip)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    const QByteArray db = ToDbText(all);
    EXPECT_EQ(FromDbText(db.constData(), int(db.size())), all);
}

TEST(DbText, StoredAsUtf8)
{
    EXPECT_EQ(ToDbText("M\xfcller \x80"), "M\xc3\xbcller \xe2\x82\xac");
    EXPECT_EQ(ToDbText("plain"), "plain");
}

TEST(DbText, RawBytesOfAnotherToolReadAs1252)
{
    // "Müller" written by a tool that stored the 1252 bytes unchanged.
    const QByteArray raw = "M\xfcller";
    EXPECT_EQ(FromDbText(raw.constData(), int(raw.size())), raw);
    // A character 1252 lacks.
    const QByteArray greek = "\xce\xb1";
    EXPECT_EQ(FromDbText(greek.constData(), int(greek.size())), "?");
}
