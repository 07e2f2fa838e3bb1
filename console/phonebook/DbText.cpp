/*
 * Converts phone-book texts between Windows-1252 bytes, stored UTF-8 and Unicode. Stored text is
 * read through decodeOne, which never fails: a byte that opens no valid sequence counts as one
 * 1252 character, and reading goes on at the byte after it. ASCII is the same in both encodings,
 * so the common case is passed on without decoding.
 */
#include "console/phonebook/DbText.h"

#include "platform/codepage/Cp1252.h"

namespace pultora {

namespace {

// The character at s[i] and its length in bytes.
char32_t decodeOne(const unsigned char* s, int size, int i, int* length)
{
    const unsigned char b = s[i];
    int need = 0;
    char32_t c = 0;
    // C0 and C1 could only open overlong forms, and F5 upwards would lie beyond U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        c = b & 0x07;
    }
    if (need > 0) {
        bool ok = true;
        for (int k = 1; ok && k <= need; ++k) {
            if (i + k >= size || (s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (s[i + k] & 0x3F);
        }
        // The smallest value that needs this length. E0 80 AF decodes to 2F, below 0x800, so it is
        // refused and E0 alone is read as a 1252 character.
        const char32_t least = need == 1 ? 0x80 : need == 2 ? 0x800 : 0x10000;
        if (ok && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
            *length = need + 1;
            return c;
        }
    }
    *length = 1;
    return codepage::toUnicode(b);
}

void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: its top 4 bits, then 6 and 6.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Calls f with each character of the stored text, as decodeOne reads it.
template <typename F>
void forEachCharacter(const char* text, int size, F f)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    // A null text yields no characters, whatever size says.
    for (int i = 0; s && i < size;) {
        int length = 1;
        f(decodeOne(s, size, i, &length));
        i += length;
    }
}

bool isAscii(const char* s, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArray ToDbText(const QByteArray& bytes)
{
    // The result shares the argument's bytes: for a field that is a view into a line it is good
    // only while the line is.
    if (isAscii(bytes.constData(), bytes.size()))
        return bytes;
    QByteArray out;
    // An estimate only: the euro sign takes three bytes, and the array grows when needed.
    out.reserve(bytes.size() * 2);
    for (char b : bytes)
        appendUtf8(out, codepage::toUnicode(static_cast<unsigned char>(b)));
    return out;
}

QByteArray FromDbText(const char* text, int size)
{
    if (!text || size <= 0)
        return QByteArray();
    if (isAscii(text, size))
        return QByteArray(text, size);
    QByteArray out;
    out.reserve(size);
    forEachCharacter(text, size, [&out](char32_t c) {
        // Beyond U+FFFF the cast would cut the value to a different character (1F600 to F600), so
        // these become "?" without a lookup.
        const int b = c <= 0xFFFF ? codepage::fromUnicode(char16_t(c)) : -1;
        out += b < 0 ? '?' : char(b);
    });
    return out;
}

QString DbString(const char* text, int size)
{
    if (!text || size <= 0)
        return QString();
    if (isAscii(text, size))
        return QString::fromLatin1(text, size);
    QString out;
    out.reserve(size);
    forEachCharacter(text, size, [&out](char32_t c) {
        if (c > 0xFFFF) {
            // U+1F600 leaves v = F600, which gives the surrogate pair D83D DE00.
            const char32_t v = c - 0x10000;
            out += QChar(char16_t(0xD800 + (v >> 10)));
            out += QChar(char16_t(0xDC00 + (v & 0x3FF)));
        } else {
            out += QChar(char16_t(c));
        }
    });
    return out;
}

QByteArray Utf8DbText(const QByteArray& utf8)
{
    if (QByteArrayView(utf8).isValidUtf8())
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() * 2);
    forEachCharacter(utf8.constData(), int(utf8.size()), [&out](char32_t c) { appendUtf8(out, c); });
    return out;
}

void DbTextCharacters(const char* text, int size, std::u32string& out)
{
    out.clear();
    forEachCharacter(text, size, [&out](char32_t c) { out += c; });
}

std::u32string Characters1252(const QByteArray& bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    // One character per byte, with no look for UTF-8: C3 A4 gives two characters here, but one in
    // DbTextCharacters.
    for (char b : bytes)
        out += codepage::toUnicode(static_cast<unsigned char>(b));
    return out;
}

} // namespace pultora
