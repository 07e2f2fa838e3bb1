#pragma once
#include <optional>

namespace pultora {

// Turns samples of a line's DSR signal into lost and back events. A line that
// has never shown DSR since the open has no modem signals (a pseudo-terminal,
// a three-wire cable) and is never called lost.
class DsrWatch {
public:
    enum class Event { Lost, Back };

    void reset() { seen_ = high_ = false; }
    // The event this sample makes, if any.
    std::optional<Event> sample(bool high)
    {
        if (!seen_) {
            seen_ = high_ = high;
            return std::nullopt;
        }
        if (high == high_)
            return std::nullopt;
        high_ = high;
        return high ? Event::Back : Event::Lost;
    }

private:
    bool seen_ = false;
    bool high_ = false;
};

}  // namespace pultora
