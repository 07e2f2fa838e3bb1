// The console program as its main() composes it, for the line-state flood:
// besides the console it runs a 1 ms timer that measures how long the event
// loop was kept from it, and prints the longest such time (in microseconds)
// and the number of ticks every 100 ms: "gap <us> <ticks>". The line "measure"
// on its standard input starts the measurement afresh (after the start-up).
// Folders as for the start-up programs (PULTORA_BENCH_APP, PULTORA_BENCH_SETTINGS).

#include "bench/support/BenchConsole.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

class LoopWatch : public QObject {
public:
    LoopWatch()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
        m_since.start();
        m_tick.start();
        connect(&m_input, &QSocketNotifier::activated, this, [this] { command(); });
    }

private:
    void tick()
    {
        const qint64 ns = m_since.nsecsElapsed();
        m_since.start();
        ++m_ticks;
        m_longestUs = std::max(m_longestUs, ns / 1000);
        if (m_sinceReport.isValid() && m_sinceReport.elapsed() < 100)
            return;
        m_sinceReport.start();
        std::printf("gap %lld %lld\n", static_cast<long long>(m_longestUs), static_cast<long long>(m_ticks));
        std::fflush(stdout);
    }
    void command()
    {
        char buf[64];
        if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_longestUs = 0;
        m_ticks = 0;
        m_since.start();
    }

    QTimer m_tick;
    QElapsedTimer m_since, m_sinceReport;
    qint64 m_longestUs = 0, m_ticks = 0;
    QSocketNotifier m_input{STDIN_FILENO, QSocketNotifier::Read};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pultora"));

    benchsupport::BenchConsole console;
    if (!console.start())
        return 2;
    LoopWatch watch;
    return app.exec();
}
