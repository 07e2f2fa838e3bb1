/*
 * Turns protocol fields into numbers and display or dial text, and hex dumps back into messages.
 * The two packed-digit decoders write their bytes as hex digits first and then give the letters a
 * meaning: F is a filler or an end mark, and a leading B or C is a dial sign. Some functions
 * answer unusable input with an empty or shortened text, others throw, so a caller has to know
 * which kind it uses.
 */
#include "console/protocol/Codecs.h"

#include "console/protocol/LinkError.h"

#include <algorithm>

namespace pultora {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Two upper-case hex digits, a leading zero below 0x10.
void appendHex2(QByteArray& out, uint8_t byte)
{
    out.append(kHexDigits[byte >> 4]);
    out.append(kHexDigits[byte & 0x0F]);
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

int Make_Int(int high, int low)
{
    // Tested before the multiplication, since 255 * 256 = 65280 would count as an overflow.
    if (high == 255 && low == 255)
        return 65535;
    // High byte 0x7F is the largest that passes: 127 * 256 = 32512, and with low byte 255 the sum
    // is 32767. 0x80 gives 32768 and throws.
    const int product = high * 256;
    if (product < INT16_MIN || product > INT16_MAX)
        throw LinkError::overflow();
    const int sum = product + low;
    if (sum < INT16_MIN || sum > INT16_MAX)
        throw LinkError::overflow();
    return sum;
}

QByteArray BCD_to_Nummer(const QByteArray& field)
{
    constexpr int kMaxBytes = 21;
    QByteArray digits;
    const int n = std::min<int>(field.size(), kMaxBytes);
    for (int i = 0; i < n; ++i) {
        const auto byte = static_cast<uint8_t>(field.at(i));
        if (byte == 0xFF)
            break;
        appendHex2(digits, byte);
    }
    // The loop ends at a byte FF, so at most one F can stand last: 12 3F gives "123F" and then
    // "123".
    if (digits.endsWith('F'))
        digits.chop(1);
    return digits;
}

QByteArray BCD2_to_Text(const QByteArray& field)
{
    if (field.isEmpty())
        throw LinkError::invalidArgument();
    QByteArray four;
    // A field of one byte supplies both halves, because front and back are then the same byte.
    appendHex2(four, static_cast<uint8_t>(field.front()));
    appendHex2(four, static_cast<uint8_t>(field.back()));
    if (four == "FFFF")
        return {};
    QByteArray text;
    // Only the first digit is translated, and an F there does not end the code: B2 1F becomes
    // "B21F" and then "*21". A later B or C stays a letter.
    const char first = four.at(0);
    text.append(first == 'B' ? '*' : first == 'C' ? '#' : first);
    for (int i = 1; i < 4; ++i) {
        if (four.at(i) == 'F')
            break;
        text.append(four.at(i));
    }
    return text;
}

QByteArray Dec_to_Bin(int64_t value)
{
    if (value < 0 || value >= (int64_t(1) << 32))
        return {};
    QByteArray bits;
    int bit = 0;
    // Running the body once before the test gives 0 its single digit. For 5 the loop stops when 8
    // exceeds it, leaving "101", which is padded to "00000101".
    do {
        bits.prepend(((value >> bit) & 1) ? '1' : '0');
        ++bit;
    } while ((int64_t(1) << bit) <= value);
    while (bits.size() < 8)
        bits.prepend('0');
    return bits;
}

QByteArray Convert_Umlaute(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (static_cast<uint8_t>(c)) {
        case 0: case 10: case 16: break;
        case 1: out.append(char(0xC4)); break; // Ä
        case 2: out.append(char(0xD6)); break; // Ö
        case 3: out.append(char(0xDC)); break; // Ü
        case 4: out.append('|'); break;
        case 5: out.append(char(0xE4)); break; // ä
        case 6: out.append(char(0xF6)); break; // ö
        case 7: out.append(char(0xFC)); break; // ü
        case 8: out.append(char(0xDF)); break; // ß
        default: out.append(c); break;
        }
    }
    return out;
}

QByteArray HexToString(const QByteArray& dump)
{
    QByteArray out;
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i < dump.size(); ++i) {
        if (dump.at(i) != ':')
            continue;
        // A leading colon or two colons in a row make an empty piece.
        if (i == pieceStart)
            throw LinkError::typeMismatch();
        int value = 0;
        for (qsizetype k = pieceStart; k < i; ++k) {
            const int d = hexDigitValue(dump.at(k));
            if (d < 0)
                throw LinkError::typeMismatch();
            value = value * 16 + d;
            // Checked after each digit, so a long piece cannot overflow the int. Leading zeros do
            // no harm: "0005:" is the byte 5.
            if (value > 0xFF)
                throw LinkError::overflow();
        }
        out.append(static_cast<char>(value));
        pieceStart = i + 1;
    }
    return out;
}

QByteArray String_to_Bytes(const QByteArray& text)
{
    return text;
}

} // namespace pultora
