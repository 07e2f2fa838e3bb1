/*
 * Wraps message bodies for the serial line and cuts received bytes back into bodies; feed keeps an
 * unfinished frame in buffer_ between calls, so a frame may arrive in pieces.
 */
#include "platform/serial/CtsFrame.h"

namespace pultora::cts {

QByteArray encodeFrame(const QByteArray& body)
{
    if (body.isEmpty() || body.size() > MaxBody)
        return {};
    QByteArray frame;
    frame.reserve(HeaderSize + body.size());
    frame.append(static_cast<char>(Marker));
    frame.append(static_cast<char>((body.size() >> 8) & 0xFF));
    frame.append(static_cast<char>(body.size() & 0xFF));
    frame.append(body);
    return frame;
}

QByteArray controlFrame(ControlType type)
{
    return encodeFrame(QByteArray(1, static_cast<char>(type)));
}

QList<QByteArray> FrameReader::feed(const QByteArray& bytes)
{
    QList<QByteArray> bodies;
    buffer_.append(bytes);
    for (;;) {
        const int marker = buffer_.indexOf(static_cast<char>(Marker));
        if (marker < 0) {
            skipped_ += buffer_.size();
            buffer_.clear();
            break;
        }
        if (marker > 0) {
            skipped_ += marker;
            buffer_.remove(0, marker);
        }
        if (buffer_.size() < HeaderSize)
            break;
        // Without the unsigned casts a byte of 0x80 or above would turn negative where char is
        // signed and spoil the length; 01 2C gives 300.
        const int length = (static_cast<unsigned char>(buffer_.at(1)) << 8)
                         | static_cast<unsigned char>(buffer_.at(2));
        if (length < 1 || length > MaxBody) {
            // Not a frame start: this BD was garbage or payload of a lost frame.
            ++skipped_;
            // Only the marker goes, because the true start may sit in the supposed length: BD BD
            // 00 05 reads as 48384, is refused, and the second BD then gives 5.
            buffer_.remove(0, 1);
            continue;
        }
        if (buffer_.size() < HeaderSize + length)
            break;
        bodies.append(buffer_.mid(HeaderSize, length));
        buffer_.remove(0, HeaderSize + length);
    }
    return bodies;
}

}  // namespace pultora::cts
