#pragma once
// The event pass of a long walk that lets events run at every step (each of
// the 2,001 entries of the port table file). A full round of the event loop
// polls every source (window-system input, sockets, timers) and costs more
// than the step itself; so what was posted to the thread (queued calls,
// repaint requests) runs at every step, and a full round runs at most once
// per interval: a key typed or a message received during the walk is still
// taken in a few milliseconds later, while the walk is no longer dominated by
// the loop.
#include <QElapsedTimer>

namespace pultora {

class StepEvents {
public:
    static constexpr int DefaultIntervalMs = 5;
    explicit StepEvents(int intervalMs = DefaultIntervalMs) : m_intervalMs(intervalMs) {}

    // One step's pass: a full round when none ran for the interval (the first
    // pass always is one), otherwise the posted events alone.
    void pass();
    // A full round that ran elsewhere: the next one is due an interval later.
    void fullRoundRan() { m_sinceFullRound.start(); }

private:
    int m_intervalMs;
    QElapsedTimer m_sinceFullRound;
};

} // namespace pultora
