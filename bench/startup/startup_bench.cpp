// Start-up to the first paint of the main window, in pairs: the bare Qt window
// and then the console, each as a fresh process, so that both meet the same
// machine load. The iteration time is the console's wall time; the counters
// give both programs' means and the console's multiple of the bare window.
#include "bench/support/ProgramFolder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <optional>

namespace {

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

QTemporaryDir* appDir = nullptr;
QTemporaryDir* settingsDir = nullptr;
QTemporaryDir* runtimeDir = nullptr;

std::optional<Sample> run(const QString& program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir->path());
    env.insert(QStringLiteral("PULTORA_BENCH_APP"), appDir->path());
    env.insert(QStringLiteral("PULTORA_BENCH_SETTINGS"), settingsDir->path());
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    env.insert(QStringLiteral("PULTORA_BENCH_START_NS"), QString::number(monotonicNs()));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + "/" + program, {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (p.exitCode() != 0 || f.size() != 2)
        return std::nullopt;
    return Sample{f[0].toLongLong() / 1e6, f[1].toLongLong() / 1e6};
}

void StartupToFirstPaint(benchmark::State& state)
{
    Sample bare, console;
    for (auto _ : state) {
        const auto b = run(QStringLiteral("startup_bare"));
        const auto c = run(QStringLiteral("startup_console"));
        if (!b || !c) {
            state.SkipWithError("a start-up program did not paint its window");
            break;
        }
        state.SetIterationTime(c->wallMs / 1000.0);
        bare.wallMs += b->wallMs;
        bare.cpuMs += b->cpuMs;
        console.wallMs += c->wallMs;
        console.cpuMs += c->cpuMs;
    }
    const double n = double(state.iterations());
    if (n == 0 || bare.wallMs == 0)
        return;
    state.counters["bare_ms"] = bare.wallMs / n;
    state.counters["console_ms"] = console.wallMs / n;
    state.counters["ratio"] = console.wallMs / bare.wallMs;
    state.counters["bare_cpu_ms"] = bare.cpuMs / n;
    state.counters["console_cpu_ms"] = console.cpuMs / n;
    state.counters["cpu_ratio"] = console.cpuMs / bare.cpuMs;
}
BENCHMARK(StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QCoreApplication app(argc, argv);
    QTemporaryDir a, s, r;
    if (!benchsupport::fillProgramFolder(a.path())) {
        fprintf(stderr, "startup_bench: no program folder with language files at %s\n",
                qPrintable(benchsupport::binDir()));
        return 1;
    }
    appDir = &a;
    settingsDir = &s;
    runtimeDir = &r;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
