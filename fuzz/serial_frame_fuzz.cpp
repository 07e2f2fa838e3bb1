// The serial CTI line's frame reader over arbitrary bytes: cut into reads of
// varying size, with stalled-frame time-outs in between. Every body it hands
// on must have a length the framing allows, and nothing may be read outside
// a buffer.
#include "platform/serial/CtsFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte chooses the read sizes, the second when the time-out strikes.
    const size_t chunk = 1 + data[0] % 64;
    const uint8_t stall = data[1];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    pultora::cts::FrameReader reader;
    size_t reads = 0;
    for (qsizetype at = 0; at < bytes.size(); at += qsizetype(chunk)) {
        for (const QByteArray& body : reader.feed(bytes.mid(at, qsizetype(chunk)))) {
            if (body.isEmpty() || body.size() > pultora::cts::MaxBody)
                std::abort();
        }
        if (stall != 0 && ++reads % stall == 0)
            reader.dropPartial();
    }
    if (reader.skippedBytes() < 0 || reader.skippedBytes() > bytes.size())
        std::abort();
    return 0;
}
