#pragma once

#include <QDateTime>

namespace pultora {

// The time of day for log lines and the pause of Warte. The program uses
// SystemClock; tests use ManualClock, so that no test waits for real time.
class CoreClock {
public:
    virtual ~CoreClock() = default;
    virtual QDateTime now() const = 0;
    // The same instant in milliseconds since 1970 UTC, for measuring spans:
    // cheap enough to ask once per line of a long loop (no time-zone work).
    virtual qint64 msecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }
    // Returns after about `seconds`, processing pending events meanwhile
    // (a nested event loop: any handler may run inside it).
    virtual void pause(double seconds) = 0;
};

class SystemClock : public CoreClock {
public:
    QDateTime now() const override;
    qint64 msecsSinceEpoch() const override;
    void pause(double seconds) override;
};

}
