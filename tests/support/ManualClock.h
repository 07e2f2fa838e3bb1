#pragma once

#include "console/core/CoreClock.h"

#include <QList>
#include <functional>

namespace pultora {

// A clock the test controls: now() is what the test set, every pause is
// recorded, moves the time on and lets pending events run once.
class ManualClock : public CoreClock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    QDateTime now() const override { return m_now; }
    void pause(double seconds) override;

    void setNow(const QDateTime& t) { m_now = t; }
    QList<double> pauses;                 // every requested pause, in order
    std::function<void(double)> onPause;  // runs inside the pause, as an event handler would
private:
    QDateTime m_now;
};

}
