/*
 * Each pause is recorded, lets pending events run, calls onPause and only then moves the time on,
 * so both still see the old time.
 */
#include "tests/support/ManualClock.h"

#include <QCoreApplication>
#include <cmath>

namespace pultora {

ManualClock::ManualClock(QDateTime start) : m_now(std::move(start)) {}

void ManualClock::pause(double seconds)
{
    pauses.append(seconds);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (onPause)
        onPause(seconds);
    // Rounded up to whole milliseconds, so 0.0004 s counts as 1 ms; zero, negative and non-finite
    // pauses leave the time alone.
    if (seconds > 0 && std::isfinite(seconds))
        m_now = m_now.addMSecs(static_cast<qint64>(std::ceil(seconds * 1000.0)));
}

}
