#pragma once
// Start-up pairs: the bare Qt window and then the console, each as a fresh
// process started from the benchmark's folder, so that both meet the same
// machine load; offscreen, or on the X server of DISPLAY with
// PULTORA_BENCH_QPA=xcb (bench/startup/on-displays.sh). A program prints its wall and CPU time to its first paint; the
// peak resident memory (maximum RSS) is what the kernel reports when the
// process is waited for. The iteration time is the measured program's wall
// time (the console's, unless a benchmark names another); the counters give
// both programs' means and its multiple of the bare window.
#include "bench/support/ProgramFolder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <ctime>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace startup {

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double maxRssMb = 0;
};

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The program folder, the settings folder and the runtime folder the
// programs are given.
struct Folders {
    QTemporaryDir app, settings, runtime;
};

inline std::optional<Sample> run(const Folders& folders, const char* program)
{
    QByteArrayList env;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("XDG_RUNTIME_DIR=")
            && !entry.startsWith("PULTORA_BENCH_"))
            env << entry;
    }
    // Offscreen unless PULTORA_BENCH_QPA names the platform (xcb: the X server
    // of DISPLAY, with or without a window manager).
    const QByteArray qpa = qEnvironmentVariableIsEmpty("PULTORA_BENCH_QPA") ? QByteArray("offscreen")
                                                                            : qgetenv("PULTORA_BENCH_QPA");
    env << "QT_QPA_PLATFORM=" + qpa << "XDG_RUNTIME_DIR=" + folders.runtime.path().toLocal8Bit()
        << "PULTORA_BENCH_APP=" + folders.app.path().toLocal8Bit()
        << "PULTORA_BENCH_SETTINGS=" + folders.settings.path().toLocal8Bit()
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

// program: the one measured against the bare window.
inline void runPairs(benchmark::State& state, const Folders& folders, const char* program = "startup_console")
{
    Sample bare, console;
    for (auto _ : state) {
        const auto b = run(folders, "startup_bare");
        const auto c = run(folders, program);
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

// The benchmark program's main: the program folder filled (and prepared
// further by 'prepare'), then the registered benchmarks run.
inline int runMain(int argc, char** argv, const char* name, const Folders*& folders,
                   bool (*prepare)(const Folders&) = nullptr)
{
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QCoreApplication app(argc, argv);
    Folders f;
    folders = &f;
    if (!benchsupport::fillProgramFolder(f.app.path()) || (prepare && !prepare(f))) {
        fprintf(stderr, "%s: no program folder with language files at %s\n", name,
                qPrintable(benchsupport::binDir()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace startup
