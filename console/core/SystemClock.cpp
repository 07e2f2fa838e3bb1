#include "console/core/CoreClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace pultora {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::msecsSinceEpoch() const { return QDateTime::currentMSecsSinceEpoch(); }

void SystemClock::pause(double seconds)
{
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // A monotonic deadline: a change of the wall clock (or midnight) neither
    // shortens nor stretches the pause. The loop sleeps until an event or the
    // deadline arrives; nothing spins.
    const auto ms = static_cast<qint64>(std::ceil(seconds * 1000.0));
    QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!deadline.hasExpired()) {
        timer.start(std::max<qint64>(1, deadline.remainingTime()));
        loop.exec();
    }
}

}
