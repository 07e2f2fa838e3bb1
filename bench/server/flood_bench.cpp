// 8,000 distinct line states at 1,000 a second from the console server (the
// test relay) into the console as its program composes it, both BLF pages
// shown with 300 keys each carrying numbers of the flood. The console runs as
// a process of its own; right after the last line has gone out it is killed
// with SIGKILL. Counters:
//   longest_loop_ms   the longest time the console's event loop was kept
//                     from running during the flood (goal: 50 ms at most);
//                     a stall still going on at the kill counts up to the kill
//   lost_old          states missing from NetState.idx after the kill among
//                     those sent more than 0.5 s before it (goal: none)
//   lost_recent       the same for those sent in the last 0.5 s (informational)
//   idle_longest_loop_ms  as longest_loop_ms over two seconds without lines
//                     just before the flood: what the machine's load alone
//                     costs the console
// The first iteration starts with no NetState.idx, each later one with the
// file of 8,000 numbers the one before left (and new states for them).
#include "bench/support/ProgramFolder.h"
#include "tests/sim/relay/ConsoleRelay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kStates = 8000;
constexpr int kPerSecond = 1000;
constexpr int kFirstNumber = 20000;
constexpr int kKeysPerPage = 300;
const int kLineStates[] = {1, 2, 3, 4, 6, 7, 8};

struct Folders {
    QTemporaryDir app, settings, runtime;
};
Folders* folders = nullptr;

bool prepare(const Folders& f, quint16 relayPort)
{
    if (!benchsupport::fillProgramFolder(f.app.path()))
        return false;
    QByteArray keys;
    for (int page = 0; page < 2; ++page) {
        keys += page == 0 ? "[BLF1]\r\n" : "[BLF2]\r\n";
        for (int i = 0; i < kKeysPerPage; ++i) {
            const int number = kFirstNumber + (page * kKeysPerPage + i) * 7;
            keys += QByteArray::number(i) + "=" + QByteArray::number(number) + "\x7F" + "Remote "
                + QByteArray::number(number) + "\r\n";
        }
    }
    const passwd* pw = getpwuid(geteuid());
    if (!pw || !pw->pw_name)
        return false;
    QFile keyFile(f.app.filePath(QString::fromLocal8Bit(pw->pw_name) + QStringLiteral(".cfg")));
    QFile settings(f.settings.filePath(QStringLiteral("Pultora 2.0.ini")));
    const QByteArray ini = "[Setup]\r\nUsedPort=8\r\n"
                           "[Sonstiges]\r\nPultoraServer=127.0.0.1\r\nPultoraPort="
        + QByteArray::number(relayPort)
        + "\r\nServerActiv=1\r\n"
          "[Blf1]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 1\r\n"
          "[Blf2]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 2\r\n";
    return keyFile.open(QIODevice::WriteOnly) && keyFile.write(keys) == keys.size()
        && settings.open(QIODevice::WriteOnly) && settings.write(ini) == ini.size();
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

// NetState.idx as number -> state.
QHash<QByteArray, int> recorded(const QString& path)
{
    QHash<QByteArray, int> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            out.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return out;
}

void LineStateFloodThroughTheConsoleServer(benchmark::State& state)
{
    telsim::ConsoleRelay relay(QHostAddress::LocalHost);
    if (!relay.start() || !prepare(*folders, relay.port())) {
        state.SkipWithError("no program folder or no relay");
        return;
    }
    double longestMs = 0, idleMs = 0, lostOld = 0, lostRecent = 0;
    int round = 0;
    for (auto _ : state) {
        QProcess console;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", folders->runtime.path());
        env.insert("PULTORA_BENCH_APP", folders->app.path());
        env.insert("PULTORA_BENCH_SETTINGS", folders->settings.path());
        console.setProcessEnvironment(env);
        console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        console.start(QCoreApplication::applicationDirPath() + "/flood_console", {});
        if (!console.waitForStarted(10000)
            || !waitUntil([&] { return relay.receivingConnections() == 1; }, 60000)) {
            state.SkipWithError("the console did not connect to the server");
            return;
        }
        // Start-up settled (the pages built), then the measurement begins:
        // two seconds without lines first, the machine's own yardstick.
        waitUntil([] { return false; }, 2000);
        console.readAllStandardOutput();
        console.write("measure\n");
        waitUntil([] { return false; }, 2000);
        qint64 reportedUs = 0, lastReportMs = 0;
        QElapsedTimer clock;
        clock.start();
        auto readReports = [&] {
            for (const QByteArray& line : console.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = line.split(' ');
                if (f.size() == 3 && f[0] == "gap") {
                    reportedUs = std::max(reportedUs, f[1].toLongLong());
                    lastReportMs = clock.elapsed();
                }
            }
        };
        readReports();
        idleMs = std::max(idleMs, reportedUs / 1000.0);
        reportedUs = 0;
        console.write("measure\n");
        waitUntil([] { return false; }, 100);
        readReports();
        reportedUs = 0;
        clock.start();
        lastReportMs = 0;

        QList<qint64> sentAt(kStates);
        int sent = 0;
        while (sent < kStates) {
            const int due = std::min<qint64>(kStates, clock.elapsed() * kPerSecond / 1000 + 1);
            QByteArray burst;
            for (; sent < due; ++sent) {
                const int s = kLineStates[(sent + round) % std::size(kLineStates)];
                burst += "SI" + QByteArray::number(s) + ";" + QByteArray::number(kFirstNumber + sent) + "\n";
                sentAt[sent] = clock.elapsed();
            }
            if (!burst.isEmpty())
                relay.broadcast(burst);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            readReports();
            QThread::msleep(1);
        }
        // Every byte handed to the kernel, then the kill.
        waitUntil([] { return false; }, 5);
        readReports();
        const qint64 killedAt = clock.elapsed();
        ::kill(pid_t(console.processId()), SIGKILL);
        console.waitForFinished(10000);
        readReports();
        // A stall still going on at the kill: the reports stopped when it began.
        const double ongoingMs = double(killedAt - lastReportMs) - 100.0;
        longestMs = std::max({longestMs, reportedUs / 1000.0, ongoingMs});

        const QHash<QByteArray, int> file = recorded(folders->app.filePath("NetState.idx"));
        for (int i = 0; i < kStates; ++i) {
            const int s = kLineStates[(i + round) % std::size(kLineStates)];
            if (file.value(QByteArray::number(kFirstNumber + i), -1) == s)
                continue;
            if (sentAt[i] < killedAt - 500)
                ++lostOld;
            else
                ++lostRecent;
        }
        state.SetIterationTime(killedAt / 1000.0);
        ++round;
    }
    state.counters["longest_loop_ms"] = longestMs;
    state.counters["idle_longest_loop_ms"] = idleMs;
    state.counters["lost_old"] = lostOld;
    state.counters["lost_recent"] = lostRecent / double(std::max(round, 1));
}
BENCHMARK(LineStateFloodThroughTheConsoleServer)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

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
