// The directory search on loopback: 100 entries found and drawn, and how
// long the search command holds the event loop before it returns, against a
// server that answers, one that refuses, one that accepts and stays silent,
// and one whose connect hangs.
#include "Slapd.h"
#include "bench/support/StartedCore.h"
#include "console/core/ConsoleCore.h"
#include "console/ldap/LdapResultList.h"
#include "console/ldap/LdapSearch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <array>
#include <chrono>
#include <functional>

using namespace pultora;

namespace {

// Both the number of entries put into the server and the number of rows a search must deliver.
constexpr int kEntries = 100;

// Takes the place of a visible result list: it counts rows and keeps the last drawing switch,
// which the benchmark waits on. Clearing resets the count but not the switch.
struct CountingResults : LdapResultList {
    int rows = 0;
    bool drawn = false;
    void ClearResults() override { rows = 0; }
    void AddResultRow(const ResultRow& row) override
    {
        benchmark::DoNotOptimize(row.name.data());
        ++rows;
    }
    int ResultCount() const override { return rows; }
    void SelectResult(int) override {}
    void SetResultDrawing(bool on) override { drawn = on; }
    void SetMainBusyPointer(bool) override {}
};

// The core and the directory server that the benchmarks share. The folder is declared first, so it
// outlives the core that was started in it.
struct Directory {
    QTemporaryDir dir;
    std::unique_ptr<ConsoleCore> core;
    fixture::Slapd slapd;

    Directory()
    {
        core = benchsupport::startedCore(dir);
        QByteArray ldif;
        // Every entry has the surname Bench, so one search word is meant to find all 100. The
        // companies repeat after seven.
        for (int i = 0; i < kEntries; ++i)
            ldif += fixture::Slapd::person("Bench " + QByteArray::number(i),
                                           {{"sn", "Bench"},
                                            {"givenName", "Person " + QByteArray::number(i)},
                                            {"company", "Company " + QByteArray::number(i % 7)},
                                            {"telephoneNumber", "089" + QByteArray::number(1000000 + i)},
                                            {"mobile", "0171" + QByteArray::number(1000000 + i)},
                                            {"homePhone", "030" + QByteArray::number(1000000 + i)},
                                            {"mail", "person" + QByteArray::number(i) + "@example.org"}});
        // A constructor has no benchmark state to report to, so a server that does not start ends
        // the program with its error text.
        if (!slapd.start(ldif)) {
            fprintf(stderr, "%s\n", qPrintable(slapd.error()));
            std::abort();
        }
        core->SaveSetting("Ldap", "IpAdresse", "127.0.0.1");
        core->SaveSetting("Ldap", "Suchbasis", fixture::Slapd::kSuffix);
        core->SaveSetting("Ldap", "Givenname", "givenName");
        core->SaveSetting("Ldap", "Phone1", "telephoneNumber");
        core->SaveSetting("Ldap", "Phone3", "homePhone");
    }
    // The core is shared, so a port set by one benchmark stays for the next; each must set its own
    // before it searches.
    void usePort(int port) { core->SaveSetting("Ldap", "IPort", QByteArray::number(port)); }
};

// Made at first use, ended before the application object goes.
std::unique_ptr<Directory>& directoryHolder()
{
    // Handed out by reference so that main can empty it. Left to itself, a static object would be
    // destroyed only after main has returned and its application object is gone.
    static std::unique_ptr<Directory> d;
    return d;
}

Directory& directory()
{
    if (!directoryHolder())
        directoryHolder() = std::make_unique<Directory>();
    return *directoryHolder();
}

bool runUntil(const std::function<bool()>& done)
{
    // Gives up after ten seconds. The condition is tested before the deadline, so one met during
    // the last pass still counts as success.
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// From the command to the last of 100 rows drawn.
void BM_HundredEntriesFound(benchmark::State& state)
{
    Directory& d = directory();
    d.usePort(d.slapd.port());
    CountingResults results;
    LdapSearch search(*d.core, results);
    for (auto _ : state) {
        // Still true from the round before; without the reset the wait below would end at once.
        results.drawn = false;
        search.suche_Ldap("Bench", 0);
        // The row count is compared only once drawing is back on. After SkipWithError the loop
        // must be left explicitly, since the call itself does not end it.
        if (!runUntil([&] { return results.drawn; }) || results.rows != kEntries) {
            state.SkipWithError("the search did not deliver the entries");
            break;
        }
    }
    state.counters["rows"] = results.rows;
}
// Real time is used because waiting for the server's answer costs this thread hardly any processor
// time.
BENCHMARK(BM_HundredEntriesFound)->Unit(benchmark::kMillisecond)->UseRealTime();

// The values index the port array in BM_CommandReturns, so both must keep the same order: Silent
// is 2 and picks the third port.
enum Server { Answers, Refuses, Silent, ConnectHangs };

// Only the command itself is timed; each round's search is ended (its
// worker joined) outside the timing.
void BM_CommandReturns(benchmark::State& state)
{
    Directory& d = directory();
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    // Accepted connections are kept open and never written to, which makes this server silent. The
    // handler runs only when events are processed.
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = silent.nextPendingConnection())
            held << s;
    });
    fixture::HangingPort hanging;
    // All four ports are obtained in every run, whichever one the argument then picks.
    const int port = std::array<int, 4>{d.slapd.port(), fixture::ClosedPort(), silent.serverPort(),
                                        hanging.port()}[state.range(0)];
    d.usePort(port);
    CountingResults results;
    for (auto _ : state) {
        // Built before the clock is read, so that neither making the search nor ending it enters
        // the time.
        auto search = std::make_unique<LdapSearch>(*d.core, results);
        const auto t0 = std::chrono::steady_clock::now();
        search->suche_Ldap("Bench", 0);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        search.reset();
        // Handles what the ended search left queued and accepts waiting connections, so that they
        // do not burden a later round.
        QCoreApplication::processEvents();
    }
    qDeleteAll(held);
}
// The manual clock is what makes the benchmark use the time given to SetIterationTime.
BENCHMARK(BM_CommandReturns)
    ->ArgName("server")
    ->Arg(Answers)
    ->Arg(Refuses)
    ->Arg(Silent)
    ->Arg(ConnectHangs)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the options it knows; whatever is left over stops the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Must come before the return: the core and the server need to end while app still exists.
    directoryHolder().reset();
    benchmark::Shutdown();
    return 0;
}
