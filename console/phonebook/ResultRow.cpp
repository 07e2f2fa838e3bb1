/*
 * Maps the ten fields of a row to list positions and back through two pointer tables. Both must
 * keep the same order, because the position alone says which field a text belongs to. The
 * tab-separated text is built from the same column list, so it leaves out the same trailing
 * fields.
 */
#include "console/phonebook/ResultRow.h"

#include <array>

namespace pultora {
namespace {

constexpr int kShown = 6;

} // namespace

QStringList ResultRow::columns() const
{
    const std::array<const QString*, 10> all{&name,      &company, &office, &mobile,    &home,
                                             &email,     &reference, &source, &firstName, &folder};
    int count = int(all.size());
    // Only trailing empties go. With source set and firstName and folder empty, 8 columns remain,
    // and an empty reference stays so that source keeps position 7.
    while (count > kShown && all[count - 1]->isEmpty())
        --count;
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << *all[i];
    return out;
}

ResultRow ResultRow::fromColumns(const QStringList& columns)
{
    ResultRow row;
    const std::array<QString*, 10> all{&row.name,  &row.company,   &row.office, &row.mobile,    &row.home,
                                       &row.email, &row.reference, &row.source, &row.firstName, &row.folder};
    for (qsizetype i = 0; i < qsizetype(all.size()) && i < columns.size(); ++i)
        *all[i] = columns[i];
    return row;
}

QString ResultRow::listText() const
{
    QString text;
    for (QString column : columns()) {
        column.replace(u'\t', u' ');
        text += column + u'\t';
    }
    return text;
}

} // namespace pultora
