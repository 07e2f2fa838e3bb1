/*
 * Builds and takes apart the gateway's bytes: big-endian numbers, frames with a 12-byte header,
 * and fixed-size digit and text fields filled up with FF. Both frame builders put length, id and a
 * zero through be16 and differ only in their six-byte prefix. For reading, received chunks are
 * appended to a StreamCutter and next is called until it returns false. A wrong prefix leaves the
 * cutter broken for good, since nothing after it can be aligned again.
 */
#include "tests/sim/SimWire.h"

namespace telsim {

QByteArray be16(int value)
{
    QByteArray b(2, '\0');
    b[0] = char((value >> 8) & 0xFF);
    b[1] = char(value & 0xFF);
    return b;
}

int readBe16(const QByteArray& bytes, int offset)
{
    // Real results run from 0 to 65535, so -1 cannot be taken for a value.
    if (offset < 0 || offset + 1 >= bytes.size())
        return -1;
    return (quint8(bytes[offset]) << 8) | quint8(bytes[offset + 1]);
}

QByteArray tcpFrame(int id, const QByteArray& payload)
{
    return QByteArray::fromHex("001E0044001F") + be16(payload.size()) + be16(id) + be16(0) + payload;
}

QByteArray udpReply(int id, const QByteArray& payload)
{
    return QByteArray::fromHex("000500440006") + be16(payload.size()) + be16(id) + be16(0) + payload;
}

static int nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == '*' || c == 'B')
        return 0xB;
    if (c == '#' || c == 'C')
        return 0xC;
    if (c >= 'A' && c <= 'E')
        return c - 'A' + 10;
    return 0xF;
}

QByteArray packedDigits(const QByteArray& digits, int size)
{
    QByteArray out;
    for (int i = 0; i < digits.size(); i += 2) {
        const int hi = nibble(digits[i]);
        // An odd last digit is paired with F: "*21" with size 4 gives B2 1F FF FF. Digits that
        // fill the field leave no FF at its end, and longer input is cut.
        const int lo = i + 1 < digits.size() ? nibble(digits[i + 1]) : 0xF;
        out += char((hi << 4) | lo);
    }
    while (out.size() < size)
        out += char(0xFF);
    return out.left(size);
}

QByteArray ffText(const QByteArray& text, int size)
{
    QByteArray out = text.left(size);
    while (out.size() < size)
        out += char(0xFF);
    return out;
}

QByteArray featureCode(const QByteArray& code)
{
    if (code.isEmpty())
        return QByteArray(2, char(0xFF));
    QByteArray nibbles;
    for (char c : code.left(4))
        nibbles += char(nibble(c));
    while (nibbles.size() < 4)
        nibbles += char(0xF);
    QByteArray out(2, '\0');
    out[0] = char((nibbles[0] << 4) | nibbles[1]);
    out[1] = char((nibbles[2] << 4) | nibbles[3]);
    return out;
}

QByteArray dialDigits(const QByteArray& codes)
{
    QByteArray out;
    for (char c : codes) {
        const int v = quint8(c);
        if (v >= 0x41 && v <= 0x49)
            out += char('0' + v - 0x40);
        else if (v == 0x4A)
            out += '0';
        else if (v == 0x4B)
            out += '*';
        else if (v == 0x4C)
            out += '#';
        else
            out += c;
    }
    return out;
}

bool StreamCutter::next(QByteArray* frame)
{
    if (broken_ || buffer_.size() < 12)
        return false;
    if (buffer_.left(6) != QByteArray::fromHex("001E0044001F")) {
        broken_ = true;
        return false;
    }
    const int length = readBe16(buffer_, 6);
    // The length counts only the payload, so the 12 header bytes are added. An incomplete frame
    // stays buffered for the next append.
    if (buffer_.size() < 12 + length)
        return false;
    *frame = buffer_.left(12 + length);
    buffer_.remove(0, 12 + length);
    return true;
}

} // namespace telsim
