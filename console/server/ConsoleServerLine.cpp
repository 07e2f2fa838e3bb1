/*
 * Takes a console-server line apart and checks it in one pass. The two-letter prefix selects the
 * layout, the fields are cut out by separator or fixed width, and checkNumber tests each number.
 * The first rule broken becomes the error. The kind is set before the fields are checked, so a
 * caller must look at the error before acting on the result.
 */
#include "console/server/ConsoleServerLine.h"

namespace pultora {

namespace {

// True for an empty text as well, so callers test for emptiness themselves.
bool isDial(const QByteArray& text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#'))
            return false;
    }
    return true;
}

// Empty when the field holds a number that fits; else the error.
std::optional<LinkError> checkNumber(const QByteArray& text, int field)
{
    if (text.isEmpty())
        return LinkError{5, "Number missing"};
    if (text.size() > field)
        return LinkError{6, "Number longer than its field"};
    if (!isDial(text))
        return LinkError{13, "Not a dial number"};
    return std::nullopt;
}

} // namespace

bool ConsoleServerLine::isKnownLineState(int state)
{
    return (state >= 0 && state <= 8) || state == 80;
}

ConsoleServerLine ConsoleServerLine::parse(const QByteArray& line, std::optional<LinkError>* error)
{
    ConsoleServerLine out;
    std::optional<LinkError> fault;
    const QByteArray prefix = line.left(2);
    if (prefix == "SI") {
        out.kind = Kind::LineState;
        const int semi = line.indexOf(';');
        // For "SI80;214" the semicolon is at index 4, so the state is the 2 characters from index
        // 2, "80", and the number is "214".
        const QByteArray state = semi < 0 ? QByteArray() : line.mid(2, semi - 2);
        // isDial lets * and # through, which are no digits of a state, so they are excluded here;
        // with at most two digits left, toInt cannot fail.
        bool ok = !state.isEmpty() && state.size() <= 2 && isDial(state) && !state.contains('*')
                  && !state.contains('#');
        out.state = ok ? state.toInt() : -1;
        if (!ok || !isKnownLineState(out.state))
            fault = LinkError{13, "Line state not known"};
        else {
            out.number = line.mid(semi + 1);
            fault = checkNumber(out.number, NumberField);
        }
    } else if (prefix == "UA" || prefix == "DA") {
        out.kind = prefix == "UA" ? Kind::ForwardOff : Kind::DndOff;
        if (line.size() < 3 || line.at(2) != ';')
            fault = LinkError{5, "Separator missing"};
        else {
            out.number = line.mid(3);
            fault = checkNumber(out.number, NumberField);
        }
    } else if (prefix == "UE") {
        out.kind = Kind::ForwardOn;
        if (line.size() < 3 || line.at(2) != ';')
            fault = LinkError{5, "Separator missing"};
        else {
            // The number fills indexes 3 to 10 and the destination starts at 11: "UE;214     30"
            // gives "214" and "30".
            out.number = line.mid(3, ForwardNumberField).trimmed();
            const QByteArray rest = line.mid(3 + ForwardNumberField);
            out.destination = rest.trimmed();
            fault = checkNumber(out.number, ForwardNumberField);
            // Measured before trimming, so blanks around the destination count towards its 20
            // characters.
            if (!fault && rest.size() > DestinationField)
                fault = LinkError{6, "Destination longer than its field"};
            if (!fault)
                fault = checkNumber(out.destination, DestinationField);
        }
    }
    if (error)
        *error = fault;
    return out;
}

} // namespace pultora
