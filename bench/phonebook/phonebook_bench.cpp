// The own phone book at 100,000 generated entries: the VIP test of an offered
// call, a name search that fills the result list with 501 rows, and the CSV
// import of 100,000 lines beside the sqlite3 shell's .import of the same file
// into the same schema.
#include "PhoneBookFixture.h"
#include "bench/support/StartedCore.h"
#include "console/core/ConsoleCore.h"
#include "console/phonebook/CsvImport.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "console/phonebook/ResultListView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pultora;

namespace {

constexpr int kEntries = 100000;

// Takes the place of the result list on screen, so a search is timed without any drawing. Clearing
// sets the count back to 0, and after a search rows holds what was added since the last clear.
struct CountingList : ResultListView {
    int rows = 0;
    void ClearResults() override { rows = 0; }
    void AddResultRow(const ResultRow& row) override
    {
        benchmark::DoNotOptimize(row.name.data());
        ++rows;
    }
    void SetAppBusyPointer(bool) override {}
};

// One console with a phone book of kEntries generated entries, made once.
struct Bench {
    // Members are destroyed in reverse order: the book goes before the list and the core it was
    // made with, and the folder with all the files goes last. Keep dir first.
    QTemporaryDir dir;
    std::unique_ptr<ConsoleCore> core;
    CountingList list;
    std::unique_ptr<OwnPhoneBook> book;
    QString emptyBook;
    QString csvFile;

    Bench()
    {
        core = benchsupport::startedCore(dir);
        // The path comes from the started core, so the core has to exist first. A failure here or
        // below aborts the whole run, since every benchmark needs these files.
        if (!fixture::MakePhoneBook(core->paths().File_Database, kEntries))
            std::abort();
        book = std::make_unique<OwnPhoneBook>(*core, list);
        emptyBook = dir.path() + "/empty.adb";
        if (!fixture::MakePhoneBook(emptyBook))
            std::abort();
        csvFile = dir.path() + "/import.csv";
        QFile f(csvFile);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        // f is closed when the constructor ends, which writes out what it still buffers, so the
        // CSV file is complete before an import opens it.
        f.write(fixture::GeneratedCsv(kEntries));
    }

    // A fresh empty phone book at path for one import.
    void freshBook(const QString& path) const
    {
        QFile::remove(path);
        // SQLite takes a journal lying beside a database as an interrupted transaction and may
        // roll it back into the new file, so one left over must go too. The book itself is removed
        // first because QFile::copy does not overwrite.
        QFile::remove(path + "-journal");
        if (!QFile::copy(emptyBook, path))
            std::abort();
    }
};

Bench& bench()
{
    // Built by the first benchmark that asks for it, ahead of its timed loop, and then shared by
    // the others.
    static Bench b;
    return b;
}

void BM_VipTest(benchmark::State& state)
{
    Bench& b = bench();
    // Entry 48500 is a VIP; its mobile number is the caller's.
    const QByteArray number = fixture::GeneratedEntry(48500)[7].toLatin1();
    for (auto _ : state) {
        if (!b.book->Dao_findPhoneNumber(number))
            state.SkipWithError("not recognised as VIP");
    }
}
BENCHMARK(BM_VipTest)->Unit(benchmark::kMicrosecond);

void BM_VipTestUnknownCaller(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.book->Dao_findPhoneNumber("0049401234567"));
}
BENCHMARK(BM_VipTestUnknownCaller)->Unit(benchmark::kMicrosecond);

void BM_NameSearch501Rows(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) {
        b.book->dao_Suche_intern_Book(BookQuery::byName("M"));
        // The count stays right only if each search clears the list first; otherwise the second
        // pass would end at 1002 rows.
        if (b.list.rows != 501)
            state.SkipWithError("not 501 rows");
    }
}
BENCHMARK(BM_NameSearch501Rows)->Unit(benchmark::kMillisecond);

void BM_ListingAtStart(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        b.book->dao_Suche_intern_Book(BookQuery::all());
}
BENCHMARK(BM_ListingAtStart)->Unit(benchmark::kMillisecond);

void BM_CsvImport100k(benchmark::State& state)
{
    Bench& b = bench();
    const QString target = b.dir.path() + "/import.adb";
    CoreOptions o;
    o.appPath = b.dir.path() + "/import";
    o.settingsDir = b.dir.path() + "/import-config";
    o.credentials = std::make_shared<MemoryCredentialStore>();
    o.prompter = std::make_shared<ScriptedPrompter>();
    QDir().mkpath(o.appPath);
    // A second core with its own folders and database path, so the import does not write into the
    // 100,000 entries the searches read. The path is saved before Start_Core; the file itself is
    // first put there by freshBook in the loop.
    ConsoleCore core(o);
    core.SaveSetting("Setup", "Database", QFile::encodeName(target));
    core.Start_Core();
    CsvImport import(core);
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs an empty book, or the second would import on top of the first one's
        // 100,000 rows. The copying is kept out of the time.
        b.freshBook(target);
        state.ResumeTiming();
        import.Import_CsvToBook(b.csvFile);
    }
    // Gives the rate in lines per second: three iterations count as 300,000 items.
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_CsvImport100k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Sqlite3ShellImport100k(benchmark::State& state)
{
    Bench& b = bench();
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 not installed");
        return;
    }
    const QString target = b.dir.path() + "/shell.adb";
    // The shell fills the two columns the file lacks with null rather than
    // the defaults; through a temporary table the rows come out as ours do.
    const QByteArray script = ".bail on\n.mode csv\n.separator \";\"\n"
                              "CREATE TEMP TABLE csv (Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7,"
                              " feld12);\n"
                              ".import '"
        + QFile::encodeName(b.csvFile)
        + "' csv\n"
          "INSERT INTO Firma (Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7, feld12)"
          " SELECT * FROM csv;\n";
    for (auto _ : state) {
        state.PauseTiming();
        b.freshBook(target);
        state.ResumeTiming();
        QProcess p;
        p.start(shell, {target});
        p.write(script);
        // End of input is what makes the shell quit; with the channel left open the wait below
        // would run into its 120 seconds.
        p.closeWriteChannel();
        // Because of .bail on, a failing statement ends the shell with a non-zero exit code, so a
        // partial import is not reported as a time.
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            state.SkipWithError(p.readAllStandardError().constData());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
// Real time is needed here because the work is done in a child process, whose CPU time is not
// counted for this one. The import above uses it too, so the two results compare.
BENCHMARK(BM_Sqlite3ShellImport100k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv; whatever is left is unknown and ends the
    // run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
