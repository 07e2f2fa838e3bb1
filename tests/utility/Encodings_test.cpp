/*
 * Calls the exports of the kuvsoft library by name and compares the results with tables of cases.
 * Text goes in as a counted block through callCounted() or as a zero-terminated string through
 * callZero(), which matters once it holds a zero byte. Returned texts go through take(), which
 * checks their end, copies them and frees the block. The signature given to KUV is not checked
 * against the library, so it has to be kept right by hand.
 */
#include "tests/utility/KuvLibrary.h"
#include <QByteArray>
#include <cstring>

namespace {

using TextFn = char*(const char*);
KuvLibrary& lib() { return KuvLibrary::instance(); }

QByteArray callCounted(TextFn* f, const QByteArray& arg)
{
    Counted c(arg);
    return lib().take(f(c.get()));
}

QByteArray callZero(TextFn* f, const QByteArray& arg)
{
    return lib().take(f(arg.constData()));
}

} // namespace

TEST(KuvBlocks, AllocHasLengthBytesAndTwoZeros)
{
    char* b = lib().alloc(QByteArray("a\0b", 3));
    ASSERT_NE(b, nullptr);
    // The pointer stands at the text, with the length in the four bytes before it, lowest byte
    // first. Four bytes of length, three of text and two zeros make nine. The literal is split
    // because the a would otherwise be read as part of the hex escape.
    EXPECT_EQ(QByteArray(b - 4, 9), QByteArray("\x03\x00\x00\x00" "a\0b\0\0", 9));
    lib().release(b);
    lib().release(nullptr); // freeing the empty text is harmless
}

TEST(KuvExports, ByteSplitting)
{
    KUV(MAKE_WEG_ID, void(const int16_t*, int16_t*, int16_t*));
    KUV(MAKE_LOW_HIGH, void(const int16_t*, int16_t*, int16_t*));
    KUV(GET_PORTNUMBER, int32_t(const int16_t*, const int16_t*));
    struct Case { int16_t v; int16_t high, low; };
    // The value is split as an unsigned word: 300 is 1 * 256 + 44, and -32768 is 8000 in hex,
    // which gives 128 and 0.
    for (const Case c : {Case{-1, 255, 255}, Case{300, 1, 44}, Case{0, 0, 0}, Case{255, 0, 255},
                         Case{-32768, 128, 0}}) {
        // No case expects a 7, so a function that leaves its outputs alone is noticed.
        int16_t h = 7, l = 7;
        MAKE_WEG_ID(&c.v, &h, &l);           // high second, low third
        EXPECT_EQ(h, c.high) << c.v;
        EXPECT_EQ(l, c.low) << c.v;
        MAKE_LOW_HIGH(&c.v, &l, &h);         // low second, high third
        EXPECT_EQ(h, c.high) << c.v;
        EXPECT_EQ(l, c.low) << c.v;
        EXPECT_EQ(GET_PORTNUMBER(&h, &l), uint16_t(c.v)) << c.v;
    }
    // The high part is not cut to a byte first: -1 * 256 + 5 is -251.
    const int16_t high = -1, low = 5;
    EXPECT_EQ(GET_PORTNUMBER(&high, &low), -251);
}

TEST(KuvExports, ClearFF)
{
    KUV(CLEAR_FF, TextFn);
    // The text ends before the first ff byte, while a zero byte does not end it.
    EXPECT_EQ(callCounted(CLEAR_FF, "12\xff" "34"), QByteArray("12"));
    EXPECT_EQ(callCounted(CLEAR_FF, "\xff" "34"), QByteArray());
    EXPECT_EQ(callCounted(CLEAR_FF, QByteArray("1\0" "2", 3)), QByteArray("1\0" "2", 3));
    // Null comes back as null, not as an empty block.
    EXPECT_EQ(CLEAR_FF(nullptr), nullptr);
}

TEST(KuvExports, NibbledNumber)
{
    KUV(GET_NIBBLED_NUMBER, TextFn);
    struct Case { QByteArray packed, digits; };
    // Each half byte gives one digit. An F between digits stays, as in 1F2, but one at the end is
    // dropped, and nothing after an ff byte is read, so the first case loses its last 12. From 24
    // bytes only 21 are used, which makes 42 digits.
    const Case cases[] = {
        {QByteArray("\x49\x89\x12\x3f\xff\x12"), "4989123"},
        {QByteArray("\x00\x01", 2), "0001"},
        {QByteArray(24, '\x12'), QByteArray("12").repeated(21)},
        {QByteArray(), QByteArray()},
        {QByteArray("\x1f\x2f"), "1F2"},
        {QByteArray("\xab\xcd"), "ABCD"},
        {QByteArray("\xff"), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(callCounted(GET_NIBBLED_NUMBER, c.packed), c.digits) << c.packed.toHex().toStdString();
}

TEST(KuvExports, BinString)
{
    KUV(GET_BIN_STRING, char*(const int16_t*));
    struct Case { int16_t v; const char* bits; };
    // Only the low byte is shown: 300 leaves 44, which is 32 + 8 + 4.
    for (const Case c : {Case{5, "00000101"}, Case{300, "00101100"}, Case{-1, "11111111"}, Case{0, "00000000"}})
        EXPECT_EQ(lib().take(GET_BIN_STRING(&c.v)), QByteArray(c.bits)) << c.v;
}

TEST(KuvExports, HexToNumberConvertsAndRewritesItsArgument)
{
    KUV(CONV_HEXTONUMBER, int32_t(char*));
    struct Case { const char* in; int32_t value; const char* after; };
    // The prefixes &H and 0x are removed and the digits put in upper case, in the caller's buffer.
    // A result of -1 marks text that is not accepted, such as nine digits or a leading zero as in
    // 0F, but it is also the value of FFFFFFFF, so the number alone does not tell them apart.
    const Case cases[] = {
        {"1f", 31, "1F"},        {"&HFF", 255, "FF"},     {"0x10", 16, "10"},
        {"0F", -1, "0F"},        {"0", 0, "0"},           {"G1", -1, "G1"},
        {"", -1, ""},            {"FFFFFFFF", -1, "FFFFFFFF"},
        {"7FFFFFFF", 2147483647, "7FFFFFFF"},             {"80000000", INT32_MIN, "80000000"},
        {"123456789", -1, "123456789"},                   {"&h", -1, ""},
        {"1 2", -1, "1 2"},
    };
    for (const Case& c : cases) {
        // The function writes into its argument, so it needs a buffer of its own and not the
        // literal.
        char buf[32];
        std::strcpy(buf, c.in);
        EXPECT_EQ(CONV_HEXTONUMBER(buf), c.value) << c.in;
        EXPECT_STREQ(buf, c.after) << c.in;
    }
}

TEST(KuvExports, IsNumber)
{
    KUV(IS_NUMBER, int32_t(const char*));
    struct Case { QByteArray text; int32_t result; };
    // Star and hash count as digits here. The zero byte in the counted text is looked at like any
    // other character and makes it no number.
    const Case cases[] = {{"*12#", 1}, {"12a", 0}, {"", 0}, {"0", 1}, {QByteArray("1\0" "2", 3), 0}, {"1 2", 0}};
    for (const Case& c : cases) {
        Counted arg(c.text);
        EXPECT_EQ(IS_NUMBER(arg.get()), c.result) << c.text.toStdString();
    }
    EXPECT_EQ(IS_NUMBER(nullptr), 0);
}

TEST(KuvExports, ReplaceAscii)
{
    KUV(REPLACE_ASCII, char*(const char*, const char*, const char*));
    struct Case { const char* text; const char* find; const char* repl; QByteArray result; };
    // Inserted text is not searched again, so "-" can become "--". An empty search text changes
    // nothing.
    const Case cases[] = {
        {"1-2-3", "-", "", "123"},
        {"1-2-3", "-", "--", "1--2--3"},
        {"1-2-3", "12", "x", "1-2-3"},
        {"1-2-3", "", "x", "1-2-3"},
        {"aXa", "a", "\xff", "\xffX\xff"},
        {"", "-", "x", QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib().take(REPLACE_ASCII(c.text, c.find, c.repl)), c.result) << c.text << " " << c.find;
}

TEST(KuvExports, EnBlocDial)
{
    KUV(MAKE_ENB_DIAL, TextFn);
    struct Case { QByteArray digits, bytes; };
    // 1 to 9 become 41 to 49 in hex and 0 becomes 4a. Star and B share 4b, hash and C share 4c. A
    // keeps its own code 41, the same as that of 1, and small letters stay as they are.
    const Case cases[] = {
        {"0*9#", "\x4a\x4b\x49\x4c"},
        {"A1", "\x41\x41"},
        {"123456789", "\x41\x42\x43\x44\x45\x46\x47\x48\x49"},
        {"BCbc", "\x4b\x4c" "bc"},
        {"", QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(callZero(MAKE_ENB_DIAL, c.digits), c.bytes) << c.digits.toStdString();
}

TEST(KuvExports, FeatureCodes)
{
    KUV(CHANGE_LMCODE, TextFn);
    KUV(CHANGE_LMCODE_NOW, TextFn);
    struct Case { QByteArray code, text; };
    // The text comes from the first and the last byte, so the single b1 serves as both and gives
    // *1*1. Half byte b is the star, c the hash, and f ends the text: 0f ff leaves 0, and f1 23
    // leaves nothing.
    const Case cases[] = {
        {"\xb5\x1f", "*51"},
        {QByteArray("\x0f\xff"), "0"},
        {"\x12\x34", "1234"},
        {"\xb1", "*1*1"},
        {"\xc1\x99\x23", "#123"},      // the middle byte is not read
        {"\xf1\x23", QByteArray()},
        {"", QByteArray()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callCounted(CHANGE_LMCODE, c.code), c.text) << c.code.toHex().toStdString();
        EXPECT_EQ(callZero(CHANGE_LMCODE_NOW, c.code), c.text) << c.code.toHex().toStdString();
    }
    // A zero byte passes in the counted kind and ends the zero-terminated one.
    const QByteArray withZero("\x00\x12", 2);
    EXPECT_EQ(callCounted(CHANGE_LMCODE, withZero), QByteArray("0012"));
    EXPECT_EQ(callZero(CHANGE_LMCODE_NOW, withZero), QByteArray());
}

TEST(KuvExports, PieceExt)
{
    KUV(GET_PIECE_EXT, char*(const char*, const char*, const int16_t*));
    struct Case { const char* text; const char* delim; int16_t index; QByteArray piece; };
    // Pieces count from 1, or from the end when negative: of a, b, empty and c, -1 is c and -4 is
    // a, while 0, 5 and -5 give an empty text. An empty delimiter selects comma lists with quotes:
    // outer blanks go, a quoted comma does not split, text behind the closing quote is dropped,
    // and an open quote runs to the end.
    const Case cases[] = {
        {"a;b;;c", ";", 2, "b"},   {"a;b;;c", ";", 3, ""},  {"a;b;;c", ";", 4, "c"},
        {"a;b;;c", ";", -1, "c"},  {"a;b;;c", ";", -4, "a"}, {"a;b;;c", ";", -5, ""},
        {"a;b;;c", ";", 5, ""},    {"a;b;;c", ";", 0, ""},
        {"a::b:::c", "::", 2, "b"}, {"a::b:::c", "::", 3, ":c"},
        {" x ; y ", ";", 2, " y "},
        {"a, \"b,c\" ,d", "", 2, "b,c"}, {"a, \"b,c\" ,d", "", 3, "d"},
        {" x ,y", "", 1, "x"},     {"a,\"open", "", 2, "open"}, {"a,", "", 2, ""},
        {"a,b", "", -1, "b"},      {"\"q\"tail,z", "", 1, "q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib().take(GET_PIECE_EXT(c.text, c.delim, &c.index)), c.piece)
            << c.text << " [" << c.delim << "] " << c.index;
}

TEST(KuvExports, TrivialOnes)
{
    KUV(MYFUNCTION1, int32_t(int32_t));
    KUV(MYSUB1, void(int32_t));
    EXPECT_EQ(MYFUNCTION1(41), 42);
    // The addition wraps round at the upper limit.
    EXPECT_EQ(MYFUNCTION1(INT32_MAX), INT32_MIN);
    MYSUB1(5);
}
