// Arbitrary bytes as the statistics file the viewer reads: any program may
// have written it. Its lines hold every byte but the line ends; each line not
// blank gives a row of the first six comma fields; the list, sorted by any
// column either way, shows every row once and in that column's order: in the
// C locale by code point, in a language's locale by its collation, case-blind
// in both.
#include "tools/statistic/StatisticLines.h"
#include "platform/ui/ListRows.h"
#include "platform/ui/ScreenText.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace pultora::statistic;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool blank(const QByteArray& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));

    const QList<QByteArray> lines = SplitLines(text);
    qsizetype bytes = 0;
    for (const QByteArray& l : lines) {
        check(!l.contains('\r') && !l.contains('\n'));
        bytes += l.size();
    }
    check(bytes == text.size() - text.count('\r') - text.count('\n'));

    QList<QByteArray> rows;
    for (const QByteArray& line : lines) {
        QByteArray row;
        const bool shown = StatisticRow(line, &row);
        check(shown == !blank(line));
        if (!shown)
            continue;
        if (!line.contains('\t')) {
            const QList<QByteArray> fields = line.split(',');
            const QList<QByteArray> columns = row.split('\t');
            check(columns.size() == kColumns);
            for (int c = 0; c < kColumns; ++c)
                check(columns[c] == fields.value(c));
        }
        rows.append(row);
    }

    QList<QByteArray> headings;
    QList<pultora::ui::ListRows::SortKind> kinds;
    for (int c = 0; c < kColumns; ++c) {
        headings.append(QByteArray::number(c));
        kinds.append(c == 4 ? pultora::ui::ListRows::SortKind::Date : pultora::ui::ListRows::SortKind::Text);
    }
    QList<QByteArray> sortedInput = rows;
    std::sort(sortedInput.begin(), sortedInput.end());
    for (const QLocale locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        pultora::ui::ListRows model(nullptr, locale);
        model.setColumns(headings, kinds);
        model.addRows(rows);
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Negative when a comes first by the locale's rule.
        const auto order = [&](const QString& a, const QString& b) {
            if (locale.language() == QLocale::C) {
                const QString fa = a.toCaseFolded(), fb = b.toCaseFolded();
                return fa < fb ? -1 : fb < fa ? 1 : 0;
            }
            // By the collation's keys: compare() takes an empty text as the
            // first even where the collation ignores every letter of the other.
            return collator.sortKey(a).compare(collator.sortKey(b));
        };
        for (int column = 1; column <= kColumns; ++column) {
            for (int way : {pultora::ui::ListRows::Ascending, pultora::ui::ListRows::Descending}) {
                model.sortRows(column, way);
                check(model.rows() == rows.size());
                QList<QByteArray> shown;
                for (int r = 0; r < model.rows(); ++r)
                    shown.append(model.rowText(r));
                std::sort(shown.begin(), shown.end());
                check(shown == sortedInput);
                if (kinds[column - 1] != pultora::ui::ListRows::SortKind::Text)
                    continue;
                for (int r = 1; r < model.rows(); ++r) {
                    const int cmp = order(pultora::ui::screenText(model.field(r - 1, column - 1)),
                                          pultora::ui::screenText(model.field(r, column - 1)));
                    check(way == pultora::ui::ListRows::Ascending ? cmp <= 0 : cmp >= 0);
                }
            }
        }
    }
    return 0;
}
