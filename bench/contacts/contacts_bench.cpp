// A search of the contact control over 10,000 contacts, read from the folder
// at every call as the control does: once as one address-book file, once as
// one file per contact. Goal: under 100 ms per search.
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

void search(benchmark::State& state, bool oneFile)
{
    app();
    Folder folder(oneFile);
    OutlookContact control;
    control.folderRoot = [&] { return folder.dir.path(); };
    int found = 0;
    for (auto _ : state) {
        QString text = QStringLiteral("Name12");
        QVariant index = 0;
        std::unique_ptr<QObject> result(control.search_name(&text, &index));
        found = result->children().size();
    }
    state.counters["found"] = found;
}

void BM_SearchOneFile(benchmark::State& state) { search(state, true); }
void BM_SearchFilePerContact(benchmark::State& state) { search(state, false); }

} // namespace

BENCHMARK(BM_SearchOneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFilePerContact)->Unit(benchmark::kMillisecond);
