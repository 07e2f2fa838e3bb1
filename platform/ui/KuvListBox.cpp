/*
 * Shows a two-level tree: top-level items are groups, their children are entries. Keys, header
 * bytes and icon numbers live in the items' own data roles, so the tree is the single store and
 * the numbers given to callers are positions in it, counted from 1 and worked out at each call.
 * groupItem and entryItem turn such numbers into items and answer null outside the range. Mouse
 * events pass through eventFilter before the tree sees them; a click the tree then completes on an
 * entry comes back as entryChosen. m_newest links addEntry, removeEntry and refresh.
 */
#include "platform/ui/KuvListBox.h"

#include "platform/ui/CallBarView.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScreenText.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pultora::ui {
namespace {
// Starts at Qt::UserRole to stay clear of the roles Qt uses itself. TextRole keeps a group's
// header bytes, IconRole an entry's icon number.
enum Role { KeyRole = Qt::UserRole, TextRole, IconRole };
} // namespace

KuvListBox::KuvListBox(QWidget* parent) : QWidget(parent), m_view(new CallBarView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setColumnCount(1);
    m_view->header()->hide();
    m_view->setRootIsDecorated(true);
    m_view->setIndentation(12);
    m_view->setIconSize(QSize(16, 16));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // White under the rows, by the palette: a style sheet would draw every row through its own style.
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    m_view->setPalette(palette);
    // An item view receives its mouse events at the viewport, so a filter on the view itself would
    // miss them.
    m_view->viewport()->installEventFilter(this);

    // Fires when a press and its release complete a click on a row. The second click of a double
    // click never gets here, because eventFilter holds it back.
    connect(m_view, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        QTreeWidgetItem* g = item ? item->parent() : nullptr;
        if (!g)
            return; // a header click only opens or closes its group
        // The key goes out as a byte array of its own, so it stays valid if the receiver removes
        // the entry.
        emit entryChosen(m_view->indexOfTopLevelItem(g) + 1, item->data(0, KeyRole).toByteArray());
    });
}

// The list is kept by pointer and not owned: it must live as long as addEntry may use it. Entries
// already present get their icon again from the stored number; null takes the icons away.
void KuvListBox::setIconList(const ImageList* icons)
{
    m_icons = icons;
    for (int g = 0; g < m_view->topLevelItemCount(); ++g) {
        QTreeWidgetItem* gi = m_view->topLevelItem(g);
        for (int e = 0; e < gi->childCount(); ++e) {
            QTreeWidgetItem* it = gi->child(e);
            it->setIcon(0, m_icons ? m_icons->icon(it->data(0, IconRole).toInt()) : QIcon());
        }
    }
}

int KuvListBox::addGroup(const QByteArray& key, const QByteArray& header, bool open)
{
    // Group numbers start at 1, so 0 is free to mean that the key is taken.
    if (groupNumber(key) != 0)
        return 0;
    auto* g = new QTreeWidgetItem;
    g->setData(0, KeyRole, key);
    g->setData(0, TextRole, header);
    // Enabled but not selectable: a header can be clicked, yet the selection stays with entries,
    // which is where groupKey looks for it.
    g->setFlags(Qt::ItemIsEnabled);
    QFont f = m_view->font();
    f.setBold(true);
    g->setFont(0, f);
    g->setBackground(0, QColor(0xD4, 0xDC, 0xE8));
    // Draws the arrow for a group without entries too.
    g->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    g->setText(0, screenText(header));
    m_view->sizeRow(g);
    m_view->addTopLevelItem(g);
    // Only after the item is in the tree: the open state belongs to the view, and an item outside
    // it ignores the call.
    g->setExpanded(open);
    // The new group is the last one, so the count is its number: with two groups present the
    // answer is 3.
    return m_view->topLevelItemCount();
}

int KuvListBox::groupCount() const { return m_view->topLevelItemCount(); }

// Compares the keys byte for byte, so upper and lower case differ.
int KuvListBox::groupNumber(const QByteArray& key) const
{
    for (int g = 0; g < m_view->topLevelItemCount(); ++g)
        if (m_view->topLevelItem(g)->data(0, KeyRole).toByteArray() == key)
            return g + 1;
    return 0;
}

QTreeWidgetItem* KuvListBox::groupItem(int group) const
{
    return group >= 1 && group <= m_view->topLevelItemCount() ? m_view->topLevelItem(group - 1) : nullptr;
}

// An entry number is a position, not a lasting name: once entry 2 of 3 is removed, the former
// entry 3 answers to 2.
QTreeWidgetItem* KuvListBox::entryItem(int group, int entry) const
{
    QTreeWidgetItem* g = groupItem(group);
    return g && entry >= 1 && entry <= g->childCount() ? g->child(entry - 1) : nullptr;
}

QByteArray KuvListBox::groupName(int group) const
{
    QTreeWidgetItem* g = groupItem(group);
    return g ? g->data(0, KeyRole).toByteArray() : QByteArray();
}

bool KuvListBox::setGroupHeader(int group, const QByteArray& header)
{
    QTreeWidgetItem* g = groupItem(group);
    if (!g)
        return false;
    // The bytes are stored beside the shown text so that groupHeader returns exactly what was set,
    // without converting back.
    g->setData(0, TextRole, header);
    g->setText(0, screenText(header));
    return true;
}

QByteArray KuvListBox::groupHeader(int group) const
{
    QTreeWidgetItem* g = groupItem(group);
    return g ? g->data(0, TextRole).toByteArray() : QByteArray();
}

bool KuvListBox::openGroup(int group, bool open)
{
    QTreeWidgetItem* g = groupItem(group);
    if (!g)
        return false;
    g->setExpanded(open);
    return true;
}

bool KuvListBox::isGroupOpen(int group) const
{
    QTreeWidgetItem* g = groupItem(group);
    return g && g->isExpanded();
}

// The view allows one selected row in the whole bar, so a group whose entries are not selected
// reports its first child, the oldest because addEntry appends.
QByteArray KuvListBox::groupKey(int group) const
{
    QTreeWidgetItem* g = groupItem(group);
    if (!g || g->childCount() == 0)
        return QByteArray();
    for (int e = 0; e < g->childCount(); ++e)
        if (g->child(e)->isSelected())
            return g->child(e)->data(0, KeyRole).toByteArray();
    return g->child(0)->data(0, KeyRole).toByteArray();
}

int KuvListBox::entryCount(int group) const
{
    QTreeWidgetItem* g = groupItem(group);
    return g ? g->childCount() : 0;
}

// Keys are not compared with those already in the group; with equal keys findEntry answers the
// first.
bool KuvListBox::addEntry(int group, const QByteArray& key, const QString& text, int icon)
{
    QTreeWidgetItem* g = groupItem(group);
    if (!g)
        return false;
    auto* it = new QTreeWidgetItem;
    it->setData(0, KeyRole, key);
    it->setData(0, IconRole, icon);
    it->setText(0, text);
    if (m_icons)
        it->setIcon(0, m_icons->icon(icon));
    m_view->sizeRow(it);
    g->addChild(it);
    m_newest = it;
    return true;
}

bool KuvListBox::removeEntry(int group, int entry)
{
    QTreeWidgetItem* it = entryItem(group, entry);
    if (!it)
        return false;
    // Must come before the delete, or refresh would follow a pointer to a destroyed item.
    // Afterwards refresh does nothing until another entry is added.
    if (it == m_newest)
        m_newest = nullptr;
    // Deleting a tree item also takes it out of its group, and the entries below move up by one.
    delete it;
    return true;
}

int KuvListBox::findEntry(int group, const QByteArray& key) const
{
    QTreeWidgetItem* g = groupItem(group);
    if (!g)
        return 0;
    for (int e = 0; e < g->childCount(); ++e)
        if (g->child(e)->data(0, KeyRole).toByteArray() == key)
            return e + 1;
    return 0;
}

QByteArray KuvListBox::entryKey(int group, int entry) const
{
    QTreeWidgetItem* it = entryItem(group, entry);
    return it ? it->data(0, KeyRole).toByteArray() : QByteArray();
}

QString KuvListBox::entryText(int group, int entry) const
{
    QTreeWidgetItem* it = entryItem(group, entry);
    return it ? it->text(0) : QString();
}

int KuvListBox::entryIcon(int group, int entry) const
{
    QTreeWidgetItem* it = entryItem(group, entry);
    return it ? it->data(0, IconRole).toInt() : -1;
}

bool KuvListBox::selectEntry(int group, int entry)
{
    QTreeWidgetItem* it = entryItem(group, entry);
    if (!it)
        return false;
    // Selects the row as well, but emits no entryChosen, which comes from clicks alone.
    m_view->setCurrentItem(it);
    return true;
}

void KuvListBox::refresh()
{
    // The changed rows repaint themselves; scrolling would lay out every row.
    if (m_newest && !m_view->isRowInView(m_newest))
        m_view->scrollToItem(m_newest);
}

bool KuvListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return QWidget::eventFilter(watched, event);
    // One double click chooses one entry, the one under its first press. That
    // choice may take the entry away (an answered call), and the entry that
    // moves up into its place must not be chosen, nor selected, by the second
    // press: the second press and its release never reach the view.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Qt marks the press from which it makes a double click; the MouseButtonDblClick event
        // follows separately, so both cases lead to secondPress.
        if (me->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) {
            secondPress();
            return true;
        }
        // An ordinary press starts afresh, even if the release of an earlier second press never
        // arrived.
        m_secondPress = false;
        const QPoint p = me->position().toPoint();
        m_pressedHeader = 0;
        if (me->button() == Qt::LeftButton) {
            // Left of the row's own rectangle lies the arrow, which the view
            // itself toggles at the press.
            QTreeWidgetItem* it = m_view->itemAt(p);
            // If the header's rectangle starts at x 12, a press at 5 is on the arrow and leaves 0,
            // while a press at 40 notes the group.
            if (it && !it->parent() && p.x() >= m_view->visualItemRect(it).left())
                m_pressedHeader = m_view->indexOfTopLevelItem(it) + 1;
        }
        // Sent before the view handles the press, so the selection is still the old one. The
        // second press of a double click is not reported.
        emit mouseButton(keys::buttonCode(me->button()), keys::shiftState(me->modifiers()), p.x(), p.y());
        break;
    }
    case QEvent::MouseButtonDblClick:
        secondPress();
        return true;
    case QEvent::MouseButtonRelease:
        // Without its release the view completes no second click, so entryChosen is not emitted
        // twice.
        if (m_secondPress) {
            m_secondPress = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void KuvListBox::secondPress()
{
    // The press itself and the double-click event that follows it are one
    // second press.
    if (m_secondPress)
        return;
    m_secondPress = true;
    // The view never sees the double click and so cannot toggle the group itself. Number 0, or a
    // group that does not exist, gives null and nothing happens.
    if (QTreeWidgetItem* g = groupItem(m_pressedHeader))
        g->setExpanded(!g->isExpanded());
    m_pressedHeader = 0;
}

} // namespace pultora::ui
