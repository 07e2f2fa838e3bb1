/*
 * Pins down the conversions between link bytes and text: two-byte numbers, packed digits, feature
 * codes, bit strings, display letters and hex dumps. Most tests run a small table of inputs and
 * print the input on a mismatch, so the failing row can be found. Input that cannot be converted
 * is expected as a LinkError, checked by its text or number where that matters. The functions are
 * tested one by one, except that HexToString must also read back what HexText writes.
 */
#include "console/core/Conversions.h"
#include "console/protocol/Codecs.h"
#include "console/protocol/LinkError.h"
#include "tests/console/protocol/LinkFakes.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

using test::bytes;

TEST(MakeInt, ReadsTwoByteNumbers)
{
    struct Case { int high, low, expected; };
    // The high byte counts 256: 1 and 44 give 256 + 44 = 300.
    for (const Case c : {Case{255, 255, 65535}, Case{0, 0, 0}, Case{1, 44, 300},
                         Case{127, 255, 32767}, Case{0, 255, 255}}) {
        EXPECT_EQ(Make_Int(c.high, c.low), c.expected) << c.high << "," << c.low;
    }
}

// The result is limited to the signed 16-bit range: 127,255 gives 32767 and still passes, 128,0
// would be 32768. Only the pair 255,255 is let through, as 65535.
TEST(MakeInt, HighByteFrom0x80IsAnOverflowExceptNone)
{
    for (const auto& [high, low] : {std::pair{128, 0}, std::pair{255, 0}, std::pair{255, 254},
                                    std::pair{200, 17}}) {
        try {
            Make_Int(high, low);
            FAIL() << "no overflow for " << high << "," << low;
        } catch (const LinkError& e) {
            EXPECT_EQ(e.text(), "6: Overflow");
        }
    }
}

TEST(BcdToNummer, DecodesPackedDigits)
{
    struct Case { const char* field; QByteArray digits; };
    // A byte FF ends the number, so the 56 behind it is not read. A single F is dropped at the end
    // (12 3F FF gives 123) but kept between digits (1F 2F gives 1F2).
    const Case cases[] = {
        {"12 34 FF 56", "1234"}, {"12 3F FF", "123"}, {"12 34", "1234"}, {"FF", ""},
        {"1F 2F", "1F2"}, {"", ""}, {"0A BC DE", "0ABCDE"}, {"01", "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BCD_to_Nummer(bytes(c.field)), c.digits) << c.field;
}

TEST(BcdToNummer, StopsAfterTwentyOneBytes)
{
    // 22 bytes hold 44 digits; only the 42 of the first 21 bytes come back.
    EXPECT_EQ(BCD_to_Nummer(QByteArray(22, char(0x11))), QByteArray(42, '1'));
}

TEST(Bcd2ToText, DecodesFeatureCodes)
{
    struct Case { const char* field; QByteArray text; };
    // B and C stand for * and # only in first place: B1 2F gives *12, but 1B 2C stays 1B2C.
    const Case cases[] = {
        {"FF FF", ""}, {"B1 2F", "*12"}, {"C5 FF", "#5"}, {"1B 2C", "1B2C"},
        {"12 34", "1234"}, {"0F FF", "0"}, {"F1 23", "F123"}, {"B1", "*1B1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BCD2_to_Text(bytes(c.field)), c.text) << c.field;
}

// Unlike BCD_to_Nummer, which returns an empty text for an empty field.
TEST(Bcd2ToText, EmptyFieldIsAnError)
{
    EXPECT_THROW(BCD2_to_Text(QByteArray()), LinkError);
}

TEST(DecToBin, GivesEightBitsForAByte)
{
    struct Case { int64_t value; QByteArray bits; };
    // Short values are padded to eight digits and larger ones grow up to 32; from 2^32 on, and
    // below zero, the result is empty.
    const Case cases[] = {
        {0, "00000000"}, {5, "00000101"}, {129, "10000001"}, {255, "11111111"},
        {256, "100000000"}, {(int64_t(1) << 32) - 1, QByteArray(32, '1')},
        {int64_t(1) << 32, ""}, {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dec_to_Bin(c.value), c.bits) << c.value;
}

TEST(ConvertUmlaute, ReplacesDisplayCodes)
{
    EXPECT_EQ(Convert_Umlaute(bytes("02 6C 00 0A")), bytes("D6 6C"));
    EXPECT_EQ(Convert_Umlaute(QByteArray("M\x07ller")), bytes("4D FC 6C 6C 65 72"));
    // Code 10 is removed like 00 and 0A above, while 09 and ordinary letters pass unchanged.
    EXPECT_EQ(Convert_Umlaute(bytes("01 02 03 04 05 06 07 08 10 09 41")),
              bytes("C4 D6 DC 7C E4 F6 FC DF 09 41"));
}

TEST(HexToString, ReadsHexDumps)
{
    EXPECT_EQ(HexToString("BD:7E:5:2:1:1:"), bytes("BD 7E 05 02 01 01"));
    // A piece counts only once a colon closes it, so the 42 is ignored.
    EXPECT_EQ(HexToString("41:42"), bytes("41"));
    EXPECT_EQ(HexToString("ff:0:00a:"), bytes("FF 00 0A"));
    EXPECT_EQ(HexToString("41:zz"), bytes("41")); // ignored behind the last colon
    EXPECT_EQ(HexToString(""), QByteArray());
}

TEST(HexToString, ReadsBackWhatTraceAndErrorRecordsWrite)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(HexToString(HexText(all)), all);
}

TEST(HexToString, BadPiecesAreErrors)
{
    // An empty or non-hex piece is error 13; a value above one byte, such as 100 hex = 256, is
    // error 6.
    struct Case { const char* dump; int number; };
    for (const Case c : {Case{"41::", 13}, Case{":41:", 13}, Case{"4G:", 13}, Case{"100:", 6},
                         Case{"41:FFFFFFFFFFFF:", 6}}) {
        try {
            HexToString(c.dump);
            FAIL() << c.dump;
        } catch (const LinkError& e) {
            EXPECT_EQ(e.number(), c.number) << c.dump;
        }
    }
}

TEST(StringToBytes, KeepsEveryByte)
{
    // Begins with a zero byte, at which handling as a C string would stop.
    const QByteArray m = bytes("00 7E FF BD");
    EXPECT_EQ(String_to_Bytes(m), m);
}

} // namespace
} // namespace pultora
