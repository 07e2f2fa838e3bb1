/*
 * Checks the free functions that turn bytes and text into hex, pieces, numbers and address
 * decisions. They need no core, so most tests run a table of inputs and expected results and print
 * the input on failure. The number functions build on the same reading rules, which the Val table
 * fixes; ValInt and RoundInt16 differ in how they treat values that are too large.
 */
#include "console/core/Conversions.h"

#include <gtest/gtest.h>
#include <clocale>

using namespace pultora;

TEST(HexText, EachByteWithoutLeadingZero)
{
    // Byte 05 is written as 5, not 05, and a colon follows each byte including the last, so empty
    // input gives empty text.
    EXPECT_EQ(HexText(QByteArray::fromHex("BD7E05")), "BD:7E:5:");
    EXPECT_EQ(HexText(QByteArray::fromHex("BD4012")), "BD:40:12:");
    EXPECT_EQ(HexText(QByteArray(1, '\0')), "0:");
    EXPECT_EQ(HexText(QByteArray::fromHex("FF0A")), "FF:A:");
    EXPECT_EQ(HexText(QByteArray()), "");
}

TEST(GetPiece, Table)
{
    const QByteArray del127(1, '\x7F');
    // Pieces count from 1. Numbers below 1 or past the end give an empty result, the same as an
    // empty piece such as the third of "a;b;".
    const struct { QByteArray text, delim; int n; QByteArray want; } cases[] = {
        {"a;b;c", ";", 2, "b"},
        {"a;b;c", ";", 3, "c"},
        {"a;b;c", ";", 4, ""},
        {"a;b;c", ";", 0, ""},
        {"a;b;c", ";", -1, ""},
        {"a;b;", ";", 3, ""},
        {"a;b;", ";", 2, "b"},
        {"abc", ";", 1, "abc"},
        {"abc", ";", 2, ""},
        {"", ";", 1, ""},
        {";x", ";", 1, ""},
        {"a<>b<>c", "<>", 3, "c"},
        {"A;a", "a", 1, "A;"},   // exact, case-sensitive
        {"201" + del127 + "Reception", del127, 1, "201"},
        {"201" + del127 + "Reception", del127, 2, "Reception"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get_Piece(c.text, c.delim, c.n), c.want) << c.text.constData() << " " << c.n;
}

TEST(Val, Table)
{
    // Reading stops at the first character that does not fit, so "12abc" is 12 and "1,5" is 1.
    // Blanks, tabs and line feeds are skipped, a carriage return is not. D works like E as
    // exponent mark, and an exponent without digits is ignored.
    const struct { QByteArray text; double want; } cases[] = {
        {"12abc", 12}, {"1 2", 12}, {"&H1F", 31}, {"&h1f", 31}, {"&O17", 15}, {"&H", 0},
        {"abc", 0}, {"", 0}, {"2.5", 2.5}, {" \t\n-3", -3}, {"+4", 4}, {".5", 0.5},
        {"1e3", 1000}, {"1D2", 100}, {"1e", 1}, {"1e+", 1}, {"2.5E-1x", 0.25},
        {"7.5", 7.5}, {"1,5", 1}, {"- 5", -5}, {"--5", 0}, {"\r5", 0}, {"8454143", 8454143},
        {"&HFF8000", 16744448},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.want) << c.text.constData();
}

TEST(Val, DecimalPointWhateverTheLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string, because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(Val("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ValInt, RoundsHalfToEven)
{
    // -2.5 goes to the even -2, and 1e30 is held at the largest int instead of being refused.
    const struct { QByteArray text; int want; } cases[] = {
        {"7.5", 8}, {"6.5", 6}, {"-2.5", -2}, {"2.51", 3}, {"x", 0}, {"1e30", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValInt(c.text), c.want) << c.text.constData();
}

TEST(RoundInt16, OutOfRangeLeavesValue)
{
    short v = 9;
    EXPECT_TRUE(RoundInt16(7.5, &v));
    EXPECT_EQ(v, 8);
    // 32768 is one above the 16-bit range: the answer is false and v keeps the 8 from before.
    EXPECT_FALSE(RoundInt16(32768, &v));
    EXPECT_EQ(v, 8);
    EXPECT_TRUE(RoundInt16(-32768, &v));
    EXPECT_EQ(v, -32768);
}

TEST(CheckIpAdresse, Table)
{
    // 256 and -1 lie outside 0 to 255, "1.2.3" has no fourth piece, and "1.2..4" has an empty one.
    const struct { QByteArray text; bool want; } cases[] = {
        {"192.168.0.1", true}, {"256.1.1.1", false}, {"1.2.3", false}, {"1.2..4", false},
        {"", false}, {"1.2.3.4.5", true}, {"a.b.c.d", true}, {"1.2.3. ", false},
        {"-1.2.3.4", false}, {"0.0.0.0", true}, {"255.255.255.255", true}, {"1.2.3.255.9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check_IP_Adresse(c.text), c.want) << c.text.constData();
}
