// Console text (Windows-1252) against the database's UTF-8.
#include "console/phonebook/DbText.h"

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

TEST(DbText, ReadForTheScreenWithoutLoss)
{
    const struct {
        QByteArray stored;
        QString shown;
    } cases[] = {
        {"\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82w", QStringLiteral(u"Łukasz Żółw")},
        {"\xf0\x9f\x93\x9e 089", QStringLiteral(u"\U0001F4DE 089")},   // beyond the basic plane
        {"M\xfcller", QStringLiteral(u"Müller")},                       // raw 1252 bytes of another tool
        {"", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DbString(c.stored.constData(), int(c.stored.size())), c.shown) << c.stored.constData();
}

TEST(DbText, ImportedUtf8IsStoredValid)
{
    EXPECT_EQ(Utf8DbText("\xc5\x81ukasz"), "\xc5\x81ukasz");
    EXPECT_EQ(Utf8DbText("\xf0\x9f\x93\x9e"), "\xf0\x9f\x93\x9e");
    // A byte that starts no sequence stands for its 1252 character.
    EXPECT_EQ(Utf8DbText("M\xc3\xbcller \xe4\x80"), "M\xc3\xbcller \xc3\xa4\xe2\x82\xac");
}
