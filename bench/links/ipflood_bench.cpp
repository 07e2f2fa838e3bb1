// After the log-on, 10,000 frames of another kind than attendant data, each
// with a payload of 65,535 bytes, from the simulated gateway into the console
// as its program composes it (flood_console, a process of its own), as fast
// as the console takes them. Counters:
//   rss_before_mb    the console's resident memory just before the flood
//   rss_peak_mb      its most during the flood and the 2 s after (VmHWM)
//   rss_after_mb     2 s after the last frame was taken
//   longest_loop_ms  the longest time the console's event loop was kept from
//                    running during the flood: whether its window answers
// The iteration time is the flood's: from the first frame written until the
// system has taken the last. PULTORA_FLOOD_CONSOLE names another console
// program to measure (an older build, with its PULTORA_BIN_DIR).
#include "bench/support/ProgramFolder.h"
#include "tests/sim/TelSim.h"
#include "tests/sim/SimWire.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <csignal>

namespace {

constexpr int kFrames = 10000;
constexpr int kPayload = 0xFFFF;
constexpr qint64 kWriteAhead = 1 << 20; // what the gateway keeps in its own buffer at most

struct Folders {
    QTemporaryDir app, settings, runtime;
};
Folders* folders = nullptr;

bool prepare(const Folders& f, const QHostAddress& gateway)
{
    if (!benchsupport::fillProgramFolder(f.app.path()))
        return false;
    QFile settings(f.settings.filePath(QStringLiteral("Pultora 2.0.ini")));
    const QByteArray ini = "[Setup]\r\nUsedPort=6\r\nZOVR=" + gateway.toString().toLatin1() +
                           "\r\nUsed-Number=12\r\nUsed-PSW=secret\r\n";
    return settings.open(QIODevice::WriteOnly) && settings.write(ini) == ini.size();
}

bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// A field of /proc/PID/status in MB, or -1.
double statusMb(qint64 pid, const QByteArray& field)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void LongFramesFloodTheIpLink(benchmark::State& state)
{
    const QHostAddress gateway(QStringLiteral("127.88.0.1"));
    telsim::TelSim sim(gateway);
    if (!sim.start() || !prepare(*folders, gateway)) {
        state.SkipWithError("no program folder or no simulated system");
        return;
    }
    const QString program = qEnvironmentVariableIsEmpty("PULTORA_FLOOD_CONSOLE")
                                ? QCoreApplication::applicationDirPath() + "/flood_console"
                                : qEnvironmentVariable("PULTORA_FLOOD_CONSOLE");
    const QByteArray frame = telsim::tcpFrame(2, QByteArray(kPayload, '\x5A'));
    double before = 0, peak = 0, after = 0, longestMs = 0;
    for (auto _ : state) {
        QProcess console;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", folders->runtime.path());
        env.insert("PULTORA_BENCH_APP", folders->app.path());
        env.insert("PULTORA_BENCH_SETTINGS", folders->settings.path());
        console.setProcessEnvironment(env);
        console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        console.start(program, {});
        if (!console.waitForStarted(10000) || !waitUntil([&] { return sim.loggedOn(); }, 60000)) {
            state.SkipWithError("the console did not log on");
            return;
        }
        // The set-up settled before the measurement.
        waitUntil([] { return false; }, 3000);
        const qint64 pid = console.processId();
        before = statusMb(pid, "VmRSS");
        qint64 reportedUs = 0;
        auto readReports = [&] {
            for (const QByteArray& line : console.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = line.split(' ');
                if (f.size() == 3 && f[0] == "gap")
                    reportedUs = std::max(reportedUs, f[1].toLongLong());
            }
        };
        console.write("measure\n");
        waitUntil([] { return false; }, 200);
        readReports();
        reportedUs = 0;

        QElapsedTimer clock;
        clock.start();
        int sent = 0;
        while (sent < kFrames || sim.unsentBytes() > 0) {
            while (sent < kFrames && sim.unsentBytes() < kWriteAhead) {
                sim.sendRaw(frame);
                ++sent;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            readReports();
            if (!sim.connected()) {
                state.SkipWithError("the console dropped the link");
                return;
            }
        }
        state.SetIterationTime(clock.elapsed() / 1000.0);
        waitUntil([] { return false; }, 2000);
        readReports();
        after = statusMb(pid, "VmRSS");
        peak = statusMb(pid, "VmHWM");
        longestMs = reportedUs / 1000.0;
        ::kill(pid_t(pid), SIGKILL);
        console.waitForFinished(10000);
    }
    state.counters["rss_before_mb"] = before;
    state.counters["rss_peak_mb"] = peak;
    state.counters["rss_after_mb"] = after;
    state.counters["longest_loop_ms"] = longestMs;
}
BENCHMARK(LongFramesFloodTheIpLink)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QCoreApplication app(argc, argv);
    Folders f;
    folders = &f;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
