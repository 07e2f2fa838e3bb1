/*
 * Converts between bytes and UTF-16 with one 32-entry table for 0x80 to 0x9F; bytes outside that
 * range equal their code point. The string functions loop over the two single-character ones, so a
 * change to the table or the range tests reaches both directions. A character without a byte gives
 * -1, which becomes a false result or a replacement byte.
 */
#include "platform/codepage/Cp1252.h"

namespace pultora::codepage {

namespace {

// 0x80 to 0x9F; the rest of the table is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t toUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char16_t(byte);
}

int fromUnicode(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    // U+20AC is found at i = 0 and gives 0x80; U+0080 is in no entry and gives -1.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

bool holdsAll(const QString& text)
{
    for (const QChar c : text)
        if (fromUnicode(c.unicode()) < 0)
            return false;
    return true;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray toWindows1252(const QString& text, char replacement)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // A surrogate without its partner falls through to fromUnicode, gets -1 and also becomes
        // one replacement byte.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += replacement;
            ++i;
            continue;
        }
        const int b = fromUnicode(ch);
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

} // namespace pultora::codepage
