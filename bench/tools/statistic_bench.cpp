// The statistics viewer loads a file of 100,000 lines into its list.
#include "platform/ui/ListControl.h"
#include "tools/statistic/frm_Statistic.h"

#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void BM_ViewerLoads100000Lines(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "tools_bench";
    char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;

    QTemporaryDir dir, runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    {
        QFile lang(dir.filePath("English.dll"));
        lang.open(QIODevice::WriteOnly);
        lang.write("[Statistik]\r\n1801=Call statistics\r\n1806=Date\r\n");
        QFile f(dir.filePath("Statistic.txt"));
        f.open(QIODevice::WriteOnly);
        const QLocale locale = QLocale::system();
        QByteArray text;
        for (int i = 0; i < 100000; ++i) {
            const QByteArray date = locale.toString(QDate(2024, 1, 1).addDays(i % 365), QLocale::ShortFormat).toLatin1();
            text += (i % 7 ? "1," : "19,") + QByteArray::number(3012345600LL + i) + ",Caller " + QByteArray::number(i)
                    + "," + QByteArray::number(20 + i % 80) + "," + date + ",09:15:02\r\n";
        }
        f.write(text);
    }
    pultora::statistic::frm_Statistic window(dir.path(), dir.filePath("English.dll"),
                                              std::make_shared<pultora::ScriptedPrompter>());
    window.Form_Load();
    window.show();
    for (auto _ : state) {
        window.open_statistic();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.ListBox1().rowCount());
    }
    state.counters["rows"] = window.ListBox1().rowCount();
}
BENCHMARK(BM_ViewerLoads100000Lines)->Unit(benchmark::kMillisecond);

} // namespace
