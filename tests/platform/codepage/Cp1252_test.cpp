/*
 * Checks the Windows-1252 conversion in both directions: all 256 byte values through whole
 * strings, chosen bytes against their Unicode values, and characters that have no byte.
 */
#include "platform/codepage/Cp1252.h"
#include <gtest/gtest.h>

using namespace pultora::codepage;

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toWindows1252(text), all);
}

TEST(Cp1252, TableSpotChecks)
{
    struct Case { unsigned char byte; char16_t ch; };
    // From 0x80 to 0x9F the code page departs from Latin-1: 0x80 is the euro sign, U+20AC, while
    // the unassigned 0x81 maps to itself.
    const Case cases[] = {
        {0x41, u'A'}, {0x7F, 0x7F}, {0x80, 0x20AC}, {0x81, 0x81}, {0x8A, 0x0160},
        {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0xA0}, {0xDF, 0xDF},
        {0xE4, 0xE4}, {0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUnicode(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(fromUnicode(c.ch), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, UnmappableCharactersBecomeTheReplacement)
{
    // The literal is split after \x80, because the c would otherwise be read as another hex digit.
    EXPECT_EQ(toWindows1252(QString::fromUtf8("a\u0100b\u20ACc")), QByteArray("a?b\x80" "c"));
    // The emoji is two UTF-16 units but gives one replacement.
    EXPECT_EQ(toWindows1252(QString::fromUtf8("x\U0001F600y"), '_'), QByteArray("x_y"));
    EXPECT_EQ(fromUnicode(0x0100), -1);
}
