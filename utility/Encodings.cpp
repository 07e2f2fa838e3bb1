/*
 * Converts raw bytes and words to and from their text forms, checks and rewrites dial texts, and
 * cuts texts into fields. The functions keep no state between calls. The helpers in the unnamed
 * namespace carry the shared work: hexByte feeds nibbledNumber and featureCode, while the two
 * splitters serve pieceExt.
 */
#include "utility/Encodings.h"
#include "platform/ini/IniNames.h"
#include <QList>
#include <cstring>

namespace pultora::kuv {

namespace {

// The order counts: a digit's position is its value, as an index in hexByte and as the offset
// found in hexToNumber.
const char kHex[] = "0123456789ABCDEF";

QByteArray hexByte(unsigned char b)
{
    const char pair[2] = {kHex[b >> 4], kHex[b & 15]};
    return QByteArray(pair, 2);
}

bool isSpace(char c)
{
    return c == ' ';
}

QByteArray trimRight(const QByteArray& t)
{
    qsizetype e = t.size();
    while (e > 0 && isSpace(t[e - 1]))
        --e;
    return t.left(e);
}

// Fields of a comma-separated text: blanks before a field skipped, a quoted
// field ends at its closing quote (the rest up to the comma is ignored), any
// other field ends at the comma and loses its trailing blanks.
QList<QByteArray> csvFields(const QByteArray& text)
{
    // The text a , "b,c"x, gives three fields: a, then b,c, then an empty one after the last
    // comma. An empty text gives one empty field.
    QList<QByteArray> fields;
    qsizetype pos = 0;
    for (;;) {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
        QByteArray field;
        const bool quoted = pos < text.size() && text[pos] == '"';
        if (quoted) {
            // A quote that is not closed takes the rest of the text, commas included, as the last
            // field.
            qsizetype close = text.indexOf('"', pos + 1);
            if (close < 0)
                close = text.size();
            field = text.mid(pos + 1, close - pos - 1);
            pos = close;
        }
        qsizetype comma = text.indexOf(',', pos);
        if (comma < 0)
            comma = text.size();
        if (!quoted)
            field = trimRight(text.mid(pos, comma - pos));
        fields.append(field);
        if (comma >= text.size())
            return fields;
        pos = comma + 1;
    }
}

// The delimiter must not be empty: it would match at pos each time and the loop would not advance.
// pieceExt sends that case to csvFields.
QList<QByteArray> splitFields(const QByteArray& text, const QByteArray& delimiter)
{
    QList<QByteArray> fields;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, pos);
        if (at < 0) {
            fields.append(text.mid(pos));
            return fields;
        }
        fields.append(text.mid(pos, at - pos));
        pos = at + delimiter.size();
    }
}

} // namespace

BytePair splitWord(int16_t value)
{
    // Unsigned first, so that a negative word gives parts from 0 to 255: -2 is 65534 and splits
    // into 255 and 254.
    const auto v = static_cast<uint16_t>(value);
    return BytePair{static_cast<int16_t>(v / 256), static_cast<int16_t>(v % 256)};
}

// Joins the parts of splitWord in 32 bits, so 255 and 254 give 65534 and not -2.
int32_t portNumber(int16_t high, int16_t low)
{
    return int32_t(high) * 256 + int32_t(low);
}

QByteArray clearFF(const QByteArray& text)
{
    const qsizetype ff = text.indexOf('\xff');
    return ff < 0 ? text : text.left(ff);
}

// Writes each byte as two digits, high half first, up to a byte 0xFF or 21 bytes. One F at the end
// is dropped as filler: 0x12 0x3F gives 123.
QByteArray nibbledNumber(const QByteArray& packed)
{
    QByteArray out;
    const qsizetype n = std::min<qsizetype>(packed.size(), 21);
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(packed[i]);
        if (b == 0xFF)
            break;
        out += hexByte(b);
    }
    if (out.endsWith('F'))
        out.chop(1);
    return out;
}

// Bit 7 comes first and bits above it are ignored, so 5 and 261 both give 00000101.
QByteArray binString(int16_t value)
{
    QByteArray out(8, '0');
    for (int bit = 0; bit < 8; ++bit) {
        if (value & (1 << bit))
            out[7 - bit] = '1';
    }
    return out;
}

HexResult hexToNumber(const QByteArray& text)
{
    HexResult r;
    r.text = ini::foldName(text);
    // Everything up to the first H is cut, or up to the first X when there is no H: &H1F leaves
    // 1F, which is 31. The cut text is returned even when no number comes of it.
    if (const qsizetype h = r.text.indexOf('H'); h >= 0)
        r.text = r.text.mid(h + 1);
    else if (const qsizetype x = r.text.indexOf('X'); x >= 0)
        r.text = r.text.mid(x + 1);
    uint32_t value = 0;
    for (char c : r.text) {
        const char* d = std::strchr(kHex, c);
        // strchr also finds the closing zero of kHex, so a zero byte needs its own test.
        if (c == 0 || !d)
            return r; // not a hexadecimal digit: the text can never match
        // More than eight digits wrap round here; the comparison below then fails, as the
        // canonical text has at most eight.
        value = value * 16 + uint32_t(d - kHex);
    }
    // Only the canonical spelling converts: no leading zero, 1 to 8 digits.
    const QByteArray canonical = QByteArray::number(value, 16).toUpper();
    if (canonical == r.text)
        r.value = static_cast<int32_t>(value);
    return r;
}

bool isDialNumber(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '#' || c == '*'))
            return false;
    }
    return true;
}

// A find text that is not exactly one byte leaves the text unchanged. An empty replacement deletes
// the character, and inserted text is not searched again.
QByteArray replaceChar(const QByteArray& text, const QByteArray& find, const QByteArray& replacement)
{
    if (find.size() != 1)
        return text;
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == find[0])
            out += replacement;
        else
            out += c;
    }
    return out;
}

QByteArray enBlocDial(const QByteArray& digits)
{
    QByteArray out(digits.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        // Bytes without a rule below pass unchanged. The digits 1 to 9 become 0x41 to 0x49 and 0
        // follows them as 0x4A, so "10#" gives 0x41 0x4A 0x4C.
        char b = c;
        if (c >= '1' && c <= '9')
            b = static_cast<char>(c + 0x10);
        else if (c == '0')
            b = 0x4A;
        else if (c == '*' || c == 'B')
            b = 0x4B;
        else if (c == '#' || c == 'C')
            b = 0x4C;
        out[i] = b;
    }
    return out;
}

QByteArray featureCode(const QByteArray& code)
{
    if (code.isEmpty())
        return QByteArray();
    // Only the first and the last byte count, and a single byte serves as both. 0xB1 and 0x2F give
    // B12F, then *12F, and the cut at the F leaves *12.
    QByteArray text = hexByte(static_cast<unsigned char>(code.front()))
        + hexByte(static_cast<unsigned char>(code.back()));
    text.replace('B', '*').replace('C', '#');
    const qsizetype f = text.indexOf('F');
    return f < 0 ? text : text.left(f);
}

// Fields count from 1, or from the end when index is negative: of a, b, c, index 1 is a and -1 is
// c. Index 0 and anything out of range give an empty text. An empty delimiter selects the comma
// rules with quotes.
QByteArray pieceExt(const QByteArray& text, const QByteArray& delimiter, int index)
{
    const QList<QByteArray> fields = delimiter.isEmpty() ? csvFields(text) : splitFields(text, delimiter);
    const qsizetype n = fields.size();
    qsizetype at;
    if (index > 0)
        at = index - 1;
    else if (index < 0)
        at = n + index;
    else
        return QByteArray();
    return at >= 0 && at < n ? fields[at] : QByteArray();
}

} // namespace pultora::kuv
