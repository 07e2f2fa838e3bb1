#include "platform/ui/ListControl.h"

#include "platform/ini/Profile.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScreenText.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace pultora::ui {
namespace {
constexpr int kDefaultTwips = 1500;
} // namespace

double ListControl::twipsPerPixel(const QWidget* w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

ListControl::ListControl(QWidget* parent) : QWidget(parent), m_view(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setColumnCount(0);
    // A stretching last column would give hidden columns a width and bring them into view.
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionsMovable(false);
    m_view->header()->setMinimumSectionSize(0);
    m_view->viewport()->installEventFilter(this);

    connect(m_view->header(), &QHeaderView::sectionResized, this, [this](int logicalIndex, int, int newSize) {
        if (logicalIndex < 0 || logicalIndex >= m_columns.size() || newSize <= 0)
            return;
        // Follow the operator's drag; a width set in twips keeps its exact value.
        const int twips = int(std::lround(newSize * twipsPerPixel(this)));
        const int shown = int(std::lround(m_columns[logicalIndex].twips / twipsPerPixel(this)));
        if (shown != newSize)
            m_columns[logicalIndex].twips = twips;
    });
    connect(m_view, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            emit itemEvent(m_view->indexOfTopLevelItem(current) + 1);
    });
    connect(m_view, &QTreeWidget::itemDoubleClicked, this, [this] { emit rowDoubleClicked(); });
}

int ListControl::addColumn(const QByteArray& key, const QByteArray& caption)
{
    m_columns.append({key, caption, kDefaultTwips});
    const int n = int(m_columns.size());
    m_view->setColumnCount(n);
    m_view->headerItem()->setText(n - 1, screenText(caption));
    showWidth(n);
    return n;
}

bool ListControl::setColumnCaption(int column, const QByteArray& caption)
{
    if (column < 1 || column > m_columns.size())
        return false;
    m_columns[column - 1].caption = caption;
    m_view->headerItem()->setText(column - 1, screenText(caption));
    return true;
}

QByteArray ListControl::columnCaption(int column) const
{
    return column >= 1 && column <= m_columns.size() ? m_columns[column - 1].caption : QByteArray();
}

bool ListControl::setColumnWidth(int column, int twips)
{
    if (column < 1 || column > m_columns.size())
        return false;
    m_columns[column - 1].twips = twips < 0 ? 0 : twips;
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

void ListControl::showWidth(int column)
{
    const int px = int(std::lround(m_columns[column - 1].twips / twipsPerPixel(this)));
    QHeaderView* h = m_view->header();
    if (px < 1) {
        h->setSectionHidden(column - 1, true);
    } else {
        h->setSectionHidden(column - 1, false);
        h->resizeSection(column - 1, px);
    }
}

bool ListControl::loadColumnWidths(const QByteArray& listName, const QByteArray& keyName, const QString& file)
{
    const QByteArray stored = ini::GetPrivateProfileString(listName, keyName, QByteArray(), 4096, file);
    if (stored.isEmpty())
        return false;
    const QList<QByteArray> parts = stored.split(',');
    for (int i = 0; i < parts.size() && i < m_columns.size(); ++i) {
        bool ok = false;
        const int w = parts[i].trimmed().toInt(&ok);
        if (ok && w >= 0)
            setColumnWidth(i + 1, w);
    }
    return true;
}

bool ListControl::saveColumnWidths(const QByteArray& listName, const QByteArray& keyName, const QString& file) const
{
    QByteArray text;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i)
            text += ',';
        text += QByteArray::number(m_columns[i].twips);
    }
    return ini::WritePrivateProfileString(listName, keyName, text, file);
}

void ListControl::addRow(const QByteArray& tabText)
{
    auto* item = new QTreeWidgetItem;
    const QList<QByteArray> fields = tabText.split('\t');
    for (int i = 0; i < fields.size(); ++i)
        item->setText(i, screenText(fields[i]));
    item->setData(0, Qt::UserRole, tabText);
    m_view->addTopLevelItem(item);
}

void ListControl::addTextRow(const QString& tabText)
{
    auto* item = new QTreeWidgetItem;
    const QStringList fields = tabText.split(u'\t');
    for (int i = 0; i < fields.size(); ++i)
        item->setText(i, fields[i]);
    item->setData(0, Qt::UserRole, bytesFromScreen(tabText));
    item->setData(0, Qt::UserRole + 1, tabText);
    m_view->addTopLevelItem(item);
}

void ListControl::clearRows() { m_view->clear(); }

int ListControl::rowCount() const { return m_view->topLevelItemCount(); }

QByteArray ListControl::rowText(int row) const
{
    QTreeWidgetItem* item = row >= 1 ? m_view->topLevelItem(row - 1) : nullptr;
    return item ? item->data(0, Qt::UserRole).toByteArray() : QByteArray();
}

QString ListControl::rowString(int row) const
{
    QTreeWidgetItem* item = row >= 1 ? m_view->topLevelItem(row - 1) : nullptr;
    if (!item)
        return QString();
    const QVariant text = item->data(0, Qt::UserRole + 1);
    return text.isValid() ? text.toString() : screenText(item->data(0, Qt::UserRole).toByteArray());
}

int ListControl::selectedIndex() const
{
    const QList<QTreeWidgetItem*> sel = m_view->selectedItems();
    return sel.isEmpty() ? 0 : m_view->indexOfTopLevelItem(sel.first()) + 1;
}

void ListControl::setSelectedIndex(int row)
{
    QTreeWidgetItem* item = row >= 1 ? m_view->topLevelItem(row - 1) : nullptr;
    if (item)
        m_view->setCurrentItem(item);
    else
        m_view->clearSelection();
}

void ListControl::setSortColumn(int column)
{
    if (column >= 1 && column <= m_columns.size())
        m_view->sortItems(column - 1, Qt::AscendingOrder);
}

bool ListControl::eventFilter(QObject* watched, QEvent* event)
{
    // Reported at the release, so that a press has already selected the row under the pointer.
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        emit mouseButton(keys::buttonCode(me->button()), keys::shiftState(me->modifiers()), p.x(), p.y());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pultora::ui
