#pragma once
// The text lines consoles exchange through the console server, without their
// line feed:
//   "SI" state ";" number        a line state of an extension (state in decimal)
//   "UA;" number                 switch the extension's call forwarding off
//   "UE;" number destination     switch it on; number blank-filled to 8 characters
//   "DA;" number                 switch the extension's do-not-disturb off
// A line carries numbers into this console's keypad procedures and into
// NetState.idx, so both sides hold it to the same rules: a known line state,
// numbers and destinations of dial characters only and within their fields.
#include "console/protocol/LinkError.h"

#include <QByteArray>
#include <optional>

namespace pultora {

struct ConsoleServerLine {
    enum class Kind { Other, LineState, ForwardOff, ForwardOn, DndOff };

    static constexpr int NumberField = 10;       // "SI", "UA;", "DA;"
    static constexpr int ForwardNumberField = 8; // "UE;", blank-filled
    static constexpr int DestinationField = 20;  // "UE;", behind the number

    Kind kind = Kind::Other;
    int state = 0;
    QByteArray number;
    QByteArray destination;

    // The line's content, or the reason it must be dropped. A line that begins
    // with none of the four prefixes is Kind::Other and not an error.
    static ConsoleServerLine parse(const QByteArray& line, std::optional<LinkError>* error);

    static bool isKnownLineState(int state);
};

} // namespace pultora
