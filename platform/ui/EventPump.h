#pragma once
// Lets pending window, timer and socket events run during a long loop on the
// user-interface thread, at most once per interval: a loop that asks at
// every step (each character of each phone number of thousands of contacts)
// would spend more time in the event loop than in its own work, while one
// look every 20 ms keeps calls, timers and typing answered just as well.
#include <QElapsedTimer>

namespace pultora::ui {

class EventPump {
public:
    explicit EventPump(int intervalMs = 20) : m_intervalMs(intervalMs) {}
    // Runs the pending events when the interval has passed since the last run
    // (the first call always runs them).
    void pump();

private:
    int m_intervalMs;
    QElapsedTimer m_since;
};

} // namespace pultora::ui
