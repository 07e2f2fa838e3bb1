// Start-up to the first paint of the main window with both BLF pages of 300
// keys each shown at start, in pairs with the bare Qt window (a menu and a
// 50-row list) in the same run, each a fresh process. Besides wall and CPU
// time, the peak resident memory of each process (its maximum RSS, as the
// kernel reports it when the process is waited for).
#include "bench/support/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <ctime>
#include <optional>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double maxRssMb = 0;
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

// Both pages shown with 300 keys, the keys numbered 1000.. on page 1 and
// 1300.. on page 2, named as the port table names their ports.
bool preparePages()
{
    QByteArray keys;
    for (int page = 0; page < 2; ++page) {
        keys += page == 0 ? "[BLF1]\r\n" : "[BLF2]\r\n";
        for (int i = 0; i < 300; ++i) {
            const int port = page * 300 + i;
            keys += QByteArray::number(i) + "=" + QByteArray::number(1000 + port) + "\x7F" + "Extension "
                + QByteArray::number(port) + "\r\n";
        }
    }
    const passwd* pw = getpwuid(geteuid());
    if (!pw || !pw->pw_name)
        return false;
    QFile keyFile(appDir->filePath(QString::fromLocal8Bit(pw->pw_name) + QStringLiteral(".cfg")));
    QFile settings(settingsDir->filePath(QStringLiteral("Pultora 2.0.ini")));
    const QByteArray ini = "[Blf1]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 1\r\n"
                           "[Blf2]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 2\r\n";
    return keyFile.open(QIODevice::WriteOnly) && keyFile.write(keys) == keys.size()
        && settings.open(QIODevice::WriteOnly) && settings.write(ini) == ini.size();
}

std::optional<Sample> run(const char* program)
{
    QByteArrayList env;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("XDG_RUNTIME_DIR=")
            && !entry.startsWith("PULTORA_BENCH_"))
            env << entry;
    }
    env << "QT_QPA_PLATFORM=offscreen" << "XDG_RUNTIME_DIR=" + runtimeDir->path().toLocal8Bit()
        << "PULTORA_BENCH_APP=" + appDir->path().toLocal8Bit()
        << "PULTORA_BENCH_SETTINGS=" + settingsDir->path().toLocal8Bit()
        << "PULTORA_BENCH_START_NS=" + QByteArray::number(monotonicNs());
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray path = (QCoreApplication::applicationDirPath() + "/" + program).toLocal8Bit();
    char* argv[] = {path.data(), nullptr};

    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    QByteArray printed;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        printed.append(buf, n);
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const QList<QByteArray> f = printed.trimmed().split(' ');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || f.size() != 2)
        return std::nullopt;
    return Sample{f[0].toLongLong() / 1e6, f[1].toLongLong() / 1e6, usage.ru_maxrss / 1024.0};
}

void StartupWithBothBlfPagesOf300Keys(benchmark::State& state)
{
    Sample bare, console;
    for (auto _ : state) {
        const auto b = run("startup_bare");
        const auto c = run("startup_console");
        if (!b || !c) {
            state.SkipWithError("a start-up program did not paint its window");
            break;
        }
        state.SetIterationTime(c->wallMs / 1000.0);
        bare.wallMs += b->wallMs;
        bare.cpuMs += b->cpuMs;
        bare.maxRssMb += b->maxRssMb;
        console.wallMs += c->wallMs;
        console.cpuMs += c->cpuMs;
        console.maxRssMb += c->maxRssMb;
    }
    const double n = double(state.iterations());
    if (n == 0 || bare.wallMs == 0 || bare.maxRssMb == 0)
        return;
    state.counters["bare_ms"] = bare.wallMs / n;
    state.counters["console_ms"] = console.wallMs / n;
    state.counters["ratio"] = console.wallMs / bare.wallMs;
    state.counters["bare_cpu_ms"] = bare.cpuMs / n;
    state.counters["console_cpu_ms"] = console.cpuMs / n;
    state.counters["cpu_ratio"] = console.cpuMs / bare.cpuMs;
    state.counters["bare_rss_mb"] = bare.maxRssMb / n;
    state.counters["console_rss_mb"] = console.maxRssMb / n;
    state.counters["rss_ratio"] = console.maxRssMb / bare.maxRssMb;
}
BENCHMARK(StartupWithBothBlfPagesOf300Keys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QCoreApplication app(argc, argv);
    QTemporaryDir a, s, r;
    appDir = &a;
    settingsDir = &s;
    runtimeDir = &r;
    if (!benchsupport::fillProgramFolder(a.path()) || !preparePages()) {
        fprintf(stderr, "startup_blf_bench: no program folder with language files at %s\n",
                qPrintable(benchsupport::binDir()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
