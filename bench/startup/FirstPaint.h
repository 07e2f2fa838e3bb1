#pragma once
// Both start-up programs end once their main window has been painted for the
// first time, and print on one line the wall time since the benchmark started
// them (it passes its clock reading in PULTORA_BENCH_START_NS) and the CPU
// time the process used, both in nanoseconds.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace startupbench {

inline long long clockNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

class FirstPaint : public QObject {
public:
    // windowClass: the class name of the main window (QObject::inherits).
    explicit FirstPaint(const char* windowClass) : m_windowClass(windowClass)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window()->inherits(m_windowClass)) {
            m_seen = true;
            // Reported once the paint that began here has reached the screen.
            QMetaObject::invokeMethod(this, [] { report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report()
    {
        const long long start = qgetenv("PULTORA_BENCH_START_NS").toLongLong();
        std::printf("%lld %lld\n", clockNs(CLOCK_MONOTONIC) - start, clockNs(CLOCK_PROCESS_CPUTIME_ID));
        std::fflush(stdout);
        std::_Exit(0); // the measurement ends here; tear-down is not part of it
    }

    const char* m_windowClass;
    bool m_seen = false;
};

} // namespace startupbench
