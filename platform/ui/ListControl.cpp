/*
 * Presents the rows of a ListRows model in a QTreeView used as a flat table. Callers count rows
 * and columns from 1, the model and the header from 0, and the conversion happens here. The widths
 * in twips in m_columns are the reference: showWidth derives pixels from them, and a drag of a
 * heading writes back to them. Sort column and order are held here too; the setters and heading
 * clicks end in applySort, which has the model reorder its rows.
 */
#include "platform/ui/ListControl.h"

#include "platform/ui/ColumnWidths.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace pultora::ui {
namespace {
// Width of a column added without a positive one: 100 pixels at 96 dots per inch, where a pixel is
// 15 twips.
constexpr int kDefaultTwips = 1500;
} // namespace

ListControl::ListControl(QWidget* parent) : QWidget(parent), m_view(new QTreeView(this)), m_rows(new ListRows(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setModel(m_rows);
    m_view->setRootIsDecorated(false);
    // Lets the view measure one row instead of each, which holds as long as the rows are equally
    // high.
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = m_view->header();
    // A stretching last column would give hidden columns a width and bring them into view.
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // Allows columns only a pixel or so wide; the style's own minimum would widen them.
    header->setMinimumSectionSize(0);
    header->setSectionsClickable(true);
    m_view->viewport()->installEventFilter(this);

    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (!m_sortByHeading)
            return;
        const int column = section + 1;
        // Worked out before m_sortColumn changes, since it compares with the column sorted last.
        // Clicks on column 2 give ascending, descending, ascending; a click on column 3 then
        // starts ascending again.
        m_sortOrder = column == m_sortColumn && m_sortOrder == ListRows::Ascending ? ListRows::Descending
                                                                                  : ListRows::Ascending;
        m_sortColumn = column;
        applySort();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Hiding a section reports size 0; passing over it keeps the stored width of a column that
        // is out of sight.
        if (section < 0 || section >= m_columns.size() || size <= 0)
            return;
        // Follow the operator's drag; a width set in twips keeps its exact value
        // while it shows as this many pixels.
        const double tpp = twips::perPixelX(this);
        // At 15 twips a pixel, a drag to 120 pixels stores 1800.
        if (twips::toPixels(m_columns[section].twips, tpp) != size)
            m_columns[section].twips = int(std::lround(size * tpp));
    });
    // The selection model exists only since setModel above; another model would bring a new one
    // without this connection. Selecting by setSelectedIndex reports here as well as a click or a
    // key.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            emit itemEvent(current.row() + 1);
    });
    connect(m_view, &QTreeView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
}

int ListControl::addColumn(const QByteArray& key, const QByteArray& caption, const QList<qint64>& further)
{
    // A width of 0 or less falls back to the default, so a column that starts out of sight needs
    // setColumnWidth afterwards.
    m_columns.append({key, further.size() >= 2 && further[1] > 0 ? int(further[1]) : kDefaultTwips});
    m_captions.append(caption);
    // value(4) answers 0 for a shorter list, which makes the column a text column.
    m_kinds.append(further.value(4) == 1 ? ListRows::SortKind::Date : ListRows::SortKind::Text);
    m_rows->setColumns(m_captions, m_kinds);
    // Setting the columns starts the header anew: every width is shown again.
    for (int c = 1; c <= m_columns.size(); ++c)
        showWidth(c);
    return int(m_columns.size());
}

bool ListControl::setColumnCaption(int column, const QByteArray& caption)
{
    if (column < 1 || column > m_columns.size())
        return false;
    // Kept here as well as in the model, because the next addColumn hands over the whole caption
    // list and would otherwise bring the old caption back.
    m_captions[column - 1] = caption;
    m_rows->setHeading(column - 1, caption);
    return true;
}

QByteArray ListControl::columnCaption(int column) const
{
    return column >= 1 && column <= m_captions.size() ? m_captions[column - 1] : QByteArray();
}

bool ListControl::setColumnWidth(int column, int twipsValue)
{
    if (column < 1 || column > m_columns.size())
        return false;
    // Negative widths become 0, which hides the column; columnWidth then answers 0, not -1.
    m_columns[column - 1].twips = std::max(0, twipsValue);
    showWidth(column);
    return true;
}

int ListControl::columnWidth(int column) const
{
    return column >= 1 && column <= m_columns.size() ? m_columns[column - 1].twips : -1;
}

bool ListControl::isColumnShown(int column) const
{
    return column >= 1 && column <= m_columns.size() && !m_view->header()->isSectionHidden(column - 1);
}

// Expects a column that exists; the callers have checked it. The section is hidden when its width
// comes to less than one pixel.
void ListControl::showWidth(int column)
{
    const int px = twips::toPixels(m_columns[column - 1].twips, twips::perPixelX(this));
    QHeaderView* h = m_view->header();
    h->setSectionHidden(column - 1, px < 1);
    if (px >= 1)
        h->resizeSection(column - 1, px);
}

bool ListControl::loadColumnWidths(const QByteArray& listName, const QByteArray& keyName, const QString& file)
{
    const QList<int> stored = LoadColumnWidths(listName, keyName, file);
    if (stored.isEmpty())
        return false;
    // Widths are matched by position. With 900, -1, 600 stored and two columns, the first becomes
    // 900, the second keeps its width and the third value is ignored.
    for (int i = 0; i < stored.size() && i < m_columns.size(); ++i)
        if (stored[i] >= 0)
            setColumnWidth(i + 1, stored[i]);
    return true;
}

bool ListControl::saveColumnWidths(const QByteArray& listName, const QByteArray& keyName, const QString& file) const
{
    // Saves twips, not pixels, so the file does not depend on the screen's resolution. Hidden
    // columns are written too, which keeps the positions aligned for loading.
    QList<int> widths;
    for (const Column& c : m_columns)
        widths.append(c.twips);
    return SaveColumnWidths(listName, keyName, widths, file);
}

void ListControl::addRow(const QByteArray& tabText) { m_rows->addRow(tabText); }

void ListControl::addRows(const QList<QByteArray>& tabTexts) { m_rows->addRows(tabTexts); }

void ListControl::addTextRow(const QString& tabText) { m_rows->addTextRow(tabText); }

void ListControl::clearRows() { m_rows->clearRows(); }

int ListControl::selectedIndex() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void ListControl::setSelectedIndex(int row)
{
    if (row < 1 || row > m_rows->rows()) {
        // Removes the selection but leaves the current index where it was, so no itemEvent
        // follows.
        m_view->clearSelection();
        return;
    }
    const QModelIndex idx = m_rows->index(row - 1, 0);
    m_view->setCurrentIndex(idx);
    m_view->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Painting stays off until the caller switches it on again.
void ListControl::setRedraw(bool on) { m_view->setUpdatesEnabled(on); }

void ListControl::setSortColumn(int column)
{
    m_sortColumn = column;
    applySort();
}

// Sorts at once if a valid column is set; otherwise the order is just remembered for later.
void ListControl::setSortOrder(int order)
{
    m_sortOrder = order;
    applySort();
}

void ListControl::setSortByHeading(bool on)
{
    m_sortByHeading = on;
    m_view->header()->setSortIndicatorShown(on);
}

void ListControl::applySort()
{
    // Returning here leaves the rows as they are shown now; it does not bring back the order in
    // which they were added.
    if (m_sortColumn < 1 || m_sortColumn > m_columns.size() || m_sortOrder == ListRows::Unsorted)
        return;
    m_rows->sortRows(m_sortColumn, m_sortOrder);
    // The header's arrow is moved only while sorting by heading is on. Setting it does not sort,
    // since the view's own sorting is not enabled.
    if (m_sortByHeading)
        m_view->header()->setSortIndicator(m_sortColumn - 1, m_sortOrder == ListRows::Descending
                                                                 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool ListControl::eventFilter(QObject* watched, QEvent* event)
{
    // Reported at the release, so that a press has already selected the row under the pointer.
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        // The position is relative to the viewport, so the heading row is not counted in y. The
        // event then goes on to the view as usual.
        emit mouseButton(keys::buttonCode(me->button()), keys::shiftState(me->modifiers()), p.x(), p.y());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pultora::ui
