// Arbitrary console-server lines into the line reader: a line it accepts
// carries only a known line state and numbers of dial characters that fit
// their fields, whatever came over the network.
#include "console/server/ConsoleServerLine.h"

#include <cstddef>
#include <cstdint>

namespace {

bool dialWithin(const QByteArray& text, int field)
{
    if (text.isEmpty() || text.size() > field)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using pultora::ConsoleServerLine;
    const QByteArray line(reinterpret_cast<const char*>(data), int(size));
    std::optional<pultora::LinkError> error;
    const ConsoleServerLine l = ConsoleServerLine::parse(line, &error);
    if (error || l.kind == ConsoleServerLine::Kind::Other)
        return 0;
    switch (l.kind) {
    case ConsoleServerLine::Kind::LineState:
        if (!ConsoleServerLine::isKnownLineState(l.state) || !dialWithin(l.number, ConsoleServerLine::NumberField))
            __builtin_trap();
        break;
    case ConsoleServerLine::Kind::ForwardOn:
        if (!dialWithin(l.number, ConsoleServerLine::ForwardNumberField)
            || !dialWithin(l.destination, ConsoleServerLine::DestinationField))
            __builtin_trap();
        break;
    default:
        if (!dialWithin(l.number, ConsoleServerLine::NumberField))
            __builtin_trap();
        break;
    }
    return 0;
}
