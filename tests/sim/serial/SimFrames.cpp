/*
 * Puts messages into length-prefixed frames and recovers them from a stream that may arrive in
 * pieces, searching for the next marker after a fault and counting the bytes it skips.
 */
#include "tests/sim/serial/SimFrames.h"

namespace pultora::sim {

QByteArray simFrame(QByteArray message)
{
    if (message.startsWith('\xBD'))
        message.remove(0, 1);
    QByteArray f;
    f.append('\xBD');
    f.append(char((message.size() >> 8) & 0xFF));
    f.append(char(message.size() & 0xFF));
    return f + message;
}

QList<QByteArray> SimDeframer::take(const QByteArray& bytes)
{
    QList<QByteArray> out;
    in_ += bytes;
    for (;;) {
        const int start = in_.indexOf('\xBD');
        if (start < 0) {
            badBytes += in_.size();
            in_.clear();
            break;
        }
        badBytes += start;
        in_.remove(0, start);
        if (in_.size() < 3)
            break;
        const int length = (quint8(in_[1]) << 8) | quint8(in_[2]);
        if (length == 0 || length > 1024) {
            // Only the marker is dropped, since a real frame may start right after it: BD 00 00 BD
            // 00 01 F0 counts three bad bytes and yields F0.
            ++badBytes;
            in_.remove(0, 1);
            continue;
        }
        if (in_.size() < 3 + length)
            break;
        out.append(in_.mid(3, length));
        in_.remove(0, 3 + length);
    }
    return out;
}

}  // namespace pultora::sim
