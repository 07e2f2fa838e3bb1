// The statistics viewer loads a file of 100,000 lines into its list, and
// its list sorts 100,000 rows by a text column in the alphabet of a locale.
#include "platform/ui/ListControl.h"
#include "platform/ui/ListRows.h"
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

// A heading click and a second one on the callers' column: ascending, then
// descending. Argument: 0 the C locale (code points), 1 de_DE, 2 cs_CZ.
void BM_ListSorts100000RowsByText(benchmark::State& state)
{
    static const char* const locales[] = {"C", "de_DE", "cs_CZ"};
    pultora::ui::ListRows rows(nullptr, QLocale(QString::fromLatin1(locales[state.range(0)])));
    using Kind = pultora::ui::ListRows::SortKind;
    rows.setColumns({"number", "caller"}, {Kind::Text, Kind::Text});
    const QStringList names = {QStringLiteral("Dvo\u0159\u00e1k"), QStringLiteral("M\u00fcller"),
                               QStringLiteral("\u010capek"), QStringLiteral("\u0141ukasz Nowak"),
                               QStringLiteral("chalupa"), QStringLiteral("Zeta GmbH"), QStringLiteral("\u00e4rger")};
    for (int i = 0; i < 100000; ++i)
        rows.addTextRow(QString::number(3012345600LL + i) + u'\t' + names[i % names.size()] + u' '
                        + QString::number((i * 7919) % 100000));
    for (auto _ : state) {
        rows.sortRows(2, pultora::ui::ListRows::Ascending);
        rows.sortRows(2, pultora::ui::ListRows::Descending);
        benchmark::DoNotOptimize(rows.rowString(0));
    }
    state.SetLabel(locales[state.range(0)]);
}
BENCHMARK(BM_ListSorts100000RowsByText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
