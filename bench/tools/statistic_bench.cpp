// The statistics viewer loads a file of 100,000 lines into its list, and
// its list sorts 100,000 rows by a text column in the alphabet of a locale,
// alone and in the viewer's window.
#include "platform/ui/ListControl.h"
#include "platform/ui/ListRows.h"
#include "tools/statistic/frm_Statistic.h"

#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>

namespace {

void startApplication()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "tools_bench";
    char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// The viewer's folder: its language file and a statistics file of the lines
// a caller's name gives, dated in the desktop's short format as the console does.
void writeViewerFolder(const QTemporaryDir& dir, int lines, const std::function<QByteArray(int)>& caller)
{
    QFile lang(dir.filePath("English.dll"));
    lang.open(QIODevice::WriteOnly);
    lang.write("[Statistik]\r\n1801=Call statistics\r\n1806=Date\r\n");
    QFile f(dir.filePath("Statistic.txt"));
    f.open(QIODevice::WriteOnly);
    const QLocale locale = QLocale::system();
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        const QByteArray date = locale.toString(QDate(2024, 1, 1).addDays(i % 365), QLocale::ShortFormat).toLatin1();
        text += (i % 7 ? "1," : "19,") + QByteArray::number(3012345600LL + i) + "," + caller(i) + ","
                + QByteArray::number(20 + i % 80) + "," + date + ",09:15:02\r\n";
    }
    f.write(text);
}

void BM_ViewerLoads100000Lines(benchmark::State& state)
{
    startApplication();
    QTemporaryDir dir, runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    writeViewerFolder(dir, 100000, [](int i) { return "Caller " + QByteArray::number(i); });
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

// The same two clicks on the viewer's text column with 100,000 lines loaded,
// the view laid out again after each. The viewer sorts in the desktop's
// alphabet: run it under LC_ALL=de_DE.UTF-8 or cs_CZ.UTF-8; the label says
// which it ran in.
void BM_ViewerSorts100000RowsByHeading(benchmark::State& state)
{
    startApplication();
    QTemporaryDir dir, runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Names in Windows-1252, as the console writes them.
    const QList<QByteArray> names = {"Dvor\xe1k", "M\xfcller", "\x8aimon", "Lukasz Nowak", "chalupa", "Zeta GmbH",
                                     "\xe4rger", "Hrabal"};
    writeViewerFolder(dir, 100000, [&](int i) {
        return names[i % names.size()] + ' ' + QByteArray::number((i * 7919) % 100000);
    });
    pultora::statistic::frm_Statistic window(dir.path(), dir.filePath("English.dll"),
                                              std::make_shared<pultora::ScriptedPrompter>());
    window.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    QHeaderView* header = window.ListBox1().view()->header();
    for (auto _ : state) {
        emit header->sectionClicked(2);
        QCoreApplication::processEvents();
        emit header->sectionClicked(2);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.ListBox1().rowText(1));
    }
    state.counters["rows"] = window.ListBox1().rowCount();
    state.SetLabel(QLocale::system().collation().name().toStdString());
}
BENCHMARK(BM_ViewerSorts100000RowsByHeading)->Unit(benchmark::kMillisecond);

} // namespace
