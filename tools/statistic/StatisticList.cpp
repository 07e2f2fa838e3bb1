/*
 * Shows tab-joined rows in a tree view over a StatisticModel and keeps the column widths in twips.
 * The headings, sort kinds and widths grow together in addColumn, so one column number fits all
 * three lists; callers count columns from 1, the header counts its sections from 0. A heading
 * click and both sort setters end in applySort. Widths set by code reach the header through
 * applyWidth, and a drag comes back into m_twips through sectionResized. Columns have to be added
 * before stored widths are loaded, since a width without a column is dropped.
 */
#include "tools/statistic/StatisticList.h"

#include "platform/ini/Profile.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace pultora::statistic {
namespace {
// Width of a column that is added without a width above 0.
constexpr int kDefaultTwips = 1500;
}

StatisticList::StatisticList(QWidget* parent)
    : QWidget(parent), m_view(new QTreeView(this)), m_model(new StatisticModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = m_view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // The style's own minimum would stop a drag before the column is only a few pixels wide.
    header->setMinimumSectionSize(0);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // A click on a heading sorts by it; a second click turns the order round.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        // Sort columns count from 1, so the initial 0 in m_sortColumn matches no heading and the
        // first click sorts ascending.
        const int column = section + 1;
        const int order = column == m_sortColumn && m_sortOrder == StatisticModel::Ascending
                              ? StatisticModel::Descending : StatisticModel::Ascending;
        m_sortColumn = column;
        m_sortOrder = order;
        applySort();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < 0 || section >= m_twips.size())
            return;
        const double tpp = twips::perPixelX(this);
        // A width set in twips keeps its exact value while it shows as this many pixels.
        if (twips::toPixels(m_twips[section], tpp) != size)
            m_twips[section] = int(std::lround(size * tpp));
    });
}

// Further values are read by position, and a shorter list is allowed: value(4) then gives 0 and
// the column sorts as text. {0, 2000, 0, 0, 1} makes a date column 2000 twips wide.
void StatisticList::addColumn(const QByteArray& heading, const QList<qint64>& further)
{
    m_headings.append(heading);
    m_kinds.append(further.value(4) == 1 ? StatisticModel::SortKind::Date : StatisticModel::SortKind::Text);
    m_twips.append(further.size() >= 2 && further[1] > 0 ? int(further[1]) : kDefaultTwips);
    // The model is handed the full set of columns, so the widths are applied again to all of them
    // and not just to the new one.
    m_model->setColumns(m_headings, m_kinds);
    for (int c = 1; c <= m_twips.size(); ++c)
        applyWidth(c);
}

int StatisticList::columnWidth(int column) const
{
    return column >= 1 && column <= m_twips.size() ? m_twips[column - 1] : -1;
}

bool StatisticList::setColumnWidth(int column, int twipsValue)
{
    if (column < 1 || column > m_twips.size())
        return false;
    // applyWidth reads m_twips, so the new value goes in first. A negative width becomes 0, which
    // hides the column.
    m_twips[column - 1] = std::max(0, twipsValue);
    applyWidth(column);
    return true;
}

void StatisticList::applyWidth(int column)
{
    const int px = twips::toPixels(m_twips[column - 1], twips::perPixelX(this));
    QHeaderView* h = m_view->header();
    // A width under one pixel hides the section. A hidden column keeps its place in m_twips, so
    // saveColumnWidths still writes it and the positions in the stored text stay right.
    h->setSectionHidden(column - 1, px < 1);
    if (px >= 1)
        h->resizeSection(column - 1, px);
}

// Entries go by position, and one that is not a number of 0 or more leaves its column alone:
// "x,900" changes only column 2. Columns past the last entry keep their width. True means that
// something was stored, not that an entry was used.
bool StatisticList::loadColumnWidths(const QByteArray& listName, const QByteArray& key, const QString& file)
{
    const QByteArray stored = ini::GetPrivateProfileString(listName, key, QByteArray(), 4096, file);
    if (stored.isEmpty())
        return false;
    const QList<QByteArray> parts = stored.split(',');
    for (int i = 0; i < parts.size() && i < m_twips.size(); ++i) {
        bool ok = false;
        const int w = parts[i].trimmed().toInt(&ok);
        if (ok && w >= 0)
            setColumnWidth(i + 1, w);
    }
    return true;
}

bool StatisticList::saveColumnWidths(const QByteArray& listName, const QByteArray& key, const QString& file) const
{
    QByteArray text;
    for (int i = 0; i < m_twips.size(); ++i) {
        if (i)
            text += ',';
        text += QByteArray::number(m_twips[i]);
    }
    return ini::WritePrivateProfileString(listName, key, text, file);
}

void StatisticList::clear() { m_model->clearRows(); }

void StatisticList::addRow(const QByteArray& tabText) { m_model->addRow(tabText); }

void StatisticList::addRows(const QList<QByteArray>& tabTexts) { m_model->addRows(tabTexts); }

void StatisticList::setRedraw(bool on) { m_view->setUpdatesEnabled(on); }

void StatisticList::setSortColumn(int column)
{
    m_sortColumn = column;
    applySort();
}

void StatisticList::setSortOrder(int order)
{
    m_sortOrder = order;
    applySort();
}

void StatisticList::applySort()
{
    // Until both a valid column and an order are set, the setters only store their value; the
    // later of the two calls does the sorting.
    if (m_sortColumn < 1 || m_sortColumn > m_headings.size() || m_sortOrder == StatisticModel::Unsorted)
        return;
    // Rows added since the last sort are placed too.
    m_model->sortRows(m_sortColumn, m_sortOrder);
    // Sorts that come from the setters have no click behind them, so the arrow is set here for
    // both ways.
    m_view->header()->setSortIndicator(m_sortColumn - 1, m_sortOrder == StatisticModel::Descending
                                                             ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int StatisticList::selectedRow() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

// A row outside 1 to the row count, such as 0, clears the selection.
void StatisticList::setSelectedRow(int row)
{
    if (row < 1 || row > m_model->rows()) {
        m_view->clearSelection();
        return;
    }
    const QModelIndex idx = m_model->index(row - 1, 0);
    m_view->setCurrentIndex(idx);
    // selectedRow finds only rows selected across all columns, so the whole row is selected here
    // and replaces any earlier selection.
    m_view->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}
