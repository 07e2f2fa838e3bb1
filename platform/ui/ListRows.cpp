/*
 * Table model that keeps its rows in the order of arrival in m_rows, while m_order lists their
 * indexes in the shown order. Sorting rearranges m_order alone, and reading goes through it. For
 * sorting, each column's texts are turned into ranks once and kept in m_ranks until rows or
 * columns change, so turning the order round needs no new comparison of texts. Changes are
 * announced to attached views through the usual begin and end calls of Qt's models.
 */
#include "platform/ui/ListRows.h"

#include "platform/ui/ScreenText.h"
#include "platform/ui/SortRanks.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace pultora::ui {

// With the C locale textRanks compares case-folded strings directly; other locales go through the
// collator, which ignores case.
ListRows::ListRows(QObject* parent, const QLocale& collation)
    : QAbstractTableModel(parent), m_collator(collation), m_codePoints(collation.language() == QLocale::C)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void ListRows::setColumns(const QList<QByteArray>& headings, const QList<SortKind>& kinds)
{
    beginResetModel();
    m_headings = headings;
    m_kinds = kinds;
    // The kind of a column may have changed, so ranks made under the old kind no longer count. The
    // rows and their order stay.
    m_ranks.clear();
    endResetModel();
}

void ListRows::setHeading(int column, const QByteArray& heading)
{
    if (column < 0 || column >= m_headings.size())
        return;
    m_headings[column] = heading;
    // Announces one heading instead of resetting the model, so views keep their widths and
    // selection.
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListRows::clearRows()
{
    beginResetModel();
    m_rows.clear();
    m_order.clear();
    m_ranks.clear();
    endResetModel();
}

void ListRows::addRow(const QByteArray& tabText)
{
    const int n = int(m_order.size());
    beginInsertRows(QModelIndex(), n, n);
    // The null string marks a row given as bytes; shownField and rowString then convert the bytes
    // when asked.
    m_rows.append({tabText, QString()});
    // The new row goes to the end of the shown order, sorted or not. As fourth row it gets index 3
    // in m_rows and is shown at position 3.
    m_order.append(int(m_rows.size()) - 1);
    // Ranks hold one value per row and compare it with the others, so one more row makes them
    // stale.
    m_ranks.clear();
    endInsertRows();
}

void ListRows::addTextRow(const QString& tabText)
{
    const int n = int(m_order.size());
    beginInsertRows(QModelIndex(), n, n);
    // The byte form is stored beside the text because rowText, field and the date sort read bytes.
    m_rows.append({bytesFromScreen(tabText), tabText});
    m_order.append(int(m_rows.size()) - 1);
    m_ranks.clear();
    endInsertRows();
}

void ListRows::addRows(const QList<QByteArray>& tabTexts)
{
    // An empty list would announce a range that ends before it starts, which Qt does not allow.
    if (tabTexts.isEmpty())
        return;
    const int n = int(m_order.size());
    // One announcement for the whole batch spares the views a step per row. With 5 rows present
    // and 3 added, the range is 5 to 7.
    beginInsertRows(QModelIndex(), n, n + int(tabTexts.size()) - 1);
    m_rows.reserve(m_rows.size() + tabTexts.size());
    m_order.reserve(m_order.size() + tabTexts.size());
    for (const QByteArray& t : tabTexts) {
        m_rows.append({t, QString()});
        m_order.append(int(m_rows.size()) - 1);
    }
    m_ranks.clear();
    endInsertRows();
}

// Skips one tab per column, counting from 0: in "a", tab, "bc", tab, "d", column 1 starts at 2,
// the next tab is at 4, and the result is "bc". A row with too few fields gives an empty result.
QByteArray ListRows::fieldOf(const QByteArray& row, int column)
{
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
        start = row.indexOf('\t', start);
        if (start < 0)
            return QByteArray();
        ++start;
    }
    const qsizetype end = row.indexOf('\t', start);
    return row.mid(start, end < 0 ? -1 : end - start);
}

QString ListRows::shownField(const Row& row, int column)
{
    // Text rows skip the byte form, which may have lost characters the code page lacks.
    if (!row.text.isNull())
        return row.text.section(u'\t', column, column);
    return screenText(fieldOf(row.bytes, column));
}

QByteArray ListRows::rowText(int shownRow) const
{
    return shownRow >= 0 && shownRow < m_order.size() ? m_rows[m_order[shownRow]].bytes : QByteArray();
}

QString ListRows::rowString(int shownRow) const
{
    if (shownRow < 0 || shownRow >= m_order.size())
        return QString();
    const Row& row = m_rows[m_order[shownRow]];
    return row.text.isNull() ? screenText(row.bytes) : row.text;
}

QByteArray ListRows::field(int shownRow, int column) const
{
    return fieldOf(rowText(shownRow), column);
}

// The column counts from 1 here, unlike in the other methods of the model.
void ListRows::sortRows(int column, int order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    resort();
}

void ListRows::resort()
{
    const int col = m_sortColumn - 1;
    if (col < 0 || col >= m_headings.size() || m_sortOrder == Unsorted || m_rows.isEmpty())
        return;
    // Has to precede the change of m_order, so that views can store their state as persistent
    // indexes, which are read next.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // The old order is needed below to learn which row a persistent index stood on.
    const QVector<int> oldOrder = std::exchange(m_order, orderByRanks(ranks(col), m_sortOrder == Descending));
    // Keep the selection on the same rows.
    QVector<int> shownAt(m_rows.size());
    // Turns m_order round, from row to shown position. If {0, 1, 2} becomes {2, 0, 1}, shownAt is
    // {1, 2, 0}, and an index at position 0 moves to position 1 with its row.
    for (int i = 0; i < m_order.size(); ++i)
        shownAt[m_order[i]] = i;
    QModelIndexList after;
    for (const QModelIndex& idx : before)
        after.append(index(shownAt[oldOrder[idx.row()]], idx.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Computes a column's ranks at first use and returns a reference into m_ranks, valid until that
// list changes.
const QVector<int>& ListRows::ranks(int column)
{
    if (m_ranks.size() <= column)
        m_ranks.resize(column + 1);
    Ranks& kept = m_ranks[column];
    if (m_kinds.value(column) == SortKind::Date) {
        // The console writes the date in the desktop's short format, which may have changed since.
        const QLocale locale = QLocale::system();
        // Locale name and format together tell whether the kept ranks still fit; a change of
        // either has the dates read again.
        const QString dateLocale = locale.name() + u' ' + locale.dateFormat(QLocale::ShortFormat);
        if (kept.ofRow.isEmpty() || kept.dateLocale != dateLocale)
            kept = {dateRanks(column, locale), dateLocale};
    } else if (kept.ofRow.isEmpty()) {
        // An empty list means not yet computed: resort returns early without rows, so finished
        // ranks are not empty.
        kept = {textRanks(column), QString()};
    }
    return kept.ofRow;
}

QVector<int> ListRows::dateRanks(int column, const QLocale& locale) const
{
    // Dates repeat, so each text is read once.
    QHash<QByteArray, qint64> parsed;
    QVector<qint64> keys(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        const QByteArray text = fieldOf(m_rows[i].bytes, column);
        auto it = parsed.find(text);
        if (it == parsed.end()) {
            // Spaces around the date are removed first, as they would make the reading fail.
            const QDate d = locale.toDate(screenText(text).trimmed(), QLocale::ShortFormat);
            // A text that is no date sorts before every date.
            it = parsed.insert(text, d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min());
        }
        keys[i] = it.value();
    }
    return sortRanks(keys, std::less<qint64>());
}

QVector<int> ListRows::textRanks(int column) const
{
    if (m_codePoints) {
        // Case-blind in every script: the shown texts, each folded once.
        QVector<QString> keys(m_rows.size());
        // Folding beforehand spares the sort from folding both texts at each comparison.
        for (int i = 0; i < m_rows.size(); ++i)
            keys[i] = shownField(m_rows[i], column).toCaseFolded();
        return sortRanks(keys, std::less<QString>());
    }
    // One collation key a row: comparing keys is far cheaper than collating texts.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(m_rows.size()));
    for (const Row& row : m_rows)
        keys.push_back(m_collator.sortKey(shownField(row, column)));
    return sortRanks(keys, [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; });
}

int ListRows::rowCount(const QModelIndex& parent) const
{
    // Rows have no children. Without this a tree view would find the whole table again beneath
    // each row.
    return parent.isValid() ? 0 : int(m_order.size());
}

int ListRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant ListRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    // Guards against an index kept from before the rows were cleared.
    if (index.row() >= m_order.size())
        return QVariant();
    return shownField(m_rows[m_order[index.row()]], index.column());
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headings.size())
        return QVariant();
    return screenText(m_headings[section]);
}

void ListRows::sort(int column, Qt::SortOrder order)
{
    // Qt counts the column from 0, sortRows from 1. A column of -1, Qt's way of asking for no
    // sorting, becomes 0 and leaves the order alone.
    sortRows(column + 1, order == Qt::AscendingOrder ? Ascending : Descending);
}

}
