// A search of the contact control over 10,000 contacts: once as one
// address-book file, once as one file per contact. The first search of a
// control reads and parses every file; later ones read again only the files
// that changed on disk (Cold: a fresh control each time; Warm: one control,
// unchanged folder). Goal: at most 50 ms per warm search.
#include "controls/kontaktor/OutlookContact.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kContacts = 10000;

QByteArray card(int i)
{
    const QByteArray n = QByteArray::number(i);
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Name" + n + ";First" + n + ";;;\r\nFN:First" + n + " Name" + n +
           "\r\nORG:Company " + QByteArray::number(i % 500) + "\r\nADR;TYPE=work:;;Street " + n +
           ";City;;" + QByteArray::number(10000 + i) + ";\r\nTEL;TYPE=work:+49 89 " + n +
           "\r\nTEL;TYPE=cell:0171 " + n + "\r\nEMAIL:person" + n + "@example.com\r\nEND:VCARD\r\n";
}

struct Folder {
    QTemporaryDir dir;
    explicit Folder(bool oneFile)
    {
        QByteArray all;
        for (int i = 0; i < kContacts; ++i) {
            if (oneFile) {
                all += card(i);
                continue;
            }
            QFile f(dir.path() + QStringLiteral("/c%1.vcf").arg(i, 5, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(card(i));
        }
        if (oneFile) {
            QFile f(dir.path() + QStringLiteral("/all.vcf"));
            f.open(QIODevice::WriteOnly);
            f.write(all);
        }
    }
};

QApplication& app()
{
    static int argc = 1;
    static char name[] = "contacts_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

int searchOnce(OutlookContact& control)
{
    QString text = QStringLiteral("Name12");
    QVariant index = 0;
    std::unique_ptr<QObject> result(control.search_name(&text, &index));
    return int(result->children().size());
}

void search(benchmark::State& state, bool oneFile, bool warm)
{
    app();
    Folder folder(oneFile);
    auto control = std::make_unique<OutlookContact>();
    control->folderRoot = [&] { return folder.dir.path(); };
    int found = searchOnce(*control);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            control = std::make_unique<OutlookContact>();
            control->folderRoot = [&] { return folder.dir.path(); };
            state.ResumeTiming();
        }
        found = searchOnce(*control);
    }
    state.counters["found"] = found;
}

void BM_SearchOneFileCold(benchmark::State& state) { search(state, true, false); }
void BM_SearchOneFileWarm(benchmark::State& state) { search(state, true, true); }
void BM_SearchFilePerContactCold(benchmark::State& state) { search(state, false, false); }
void BM_SearchFilePerContactWarm(benchmark::State& state) { search(state, false, true); }

} // namespace

BENCHMARK(BM_SearchOneFileCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchOneFileWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFilePerContactCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFilePerContactWarm)->Unit(benchmark::kMillisecond);
