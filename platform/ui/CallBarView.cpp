/*
 * Keeps one row size for the whole call bar and works out row positions from it. measureRow()
 * computes the size and resets the delegate, and sizeRow() copies it into an item. Since items
 * hold copies, a font or style change measures first and then writes the new size to the groups
 * and their children.
 */
#include "platform/ui/CallBarView.h"

#include "platform/ui/CallBarDelegate.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace pultora::ui {

CallBarView::CallBarView(QWidget* parent) : QTreeWidget(parent), m_delegate(new CallBarDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformRowHeights(true);
    // Needs m_delegate, whose margin it sets.
    measureRow();
}

void CallBarView::measureRow()
{
    // The tallest row there is: a bold header's text beside an icon.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.font.setBold(true);
    option.fontMetrics = QFontMetrics(option.font);
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = QStringLiteral("Xg");
    option.decorationSize = iconSize().isValid() ? iconSize() : QSize(16, 16);
    const QSize measured = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    // The style's height may be less than the icon's, so the larger one is taken.
    m_rowSize = QSize(measured.width(), std::max(measured.height(), option.decorationSize.height()));
    m_delegate->setMargin(style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1);
    m_delegate->forgetRows();
}

void CallBarView::sizeRow(QTreeWidgetItem* item) const { item->setData(0, Qt::SizeHintRole, m_rowSize); }

bool CallBarView::isRowInView(QTreeWidgetItem* item) const
{
    // Counted from the items, not asked of the view: asking would lay out
    // every row the insert has put off.
    QTreeWidgetItem* group = item ? item->parent() : nullptr;
    // Only an item inside a group can be in view here; a null or top-level item gives false.
    if (!group || !group->isExpanded())
        return false;
    int row = 0;
    const int groupIndex = indexOfTopLevelItem(group);
    for (int g = 0; g < groupIndex; ++g) {
        QTreeWidgetItem* before = topLevelItem(g);
        row += 1 + (before->isExpanded() ? before->childCount() : 0);
    }
    // With an open group of 3 rows before it, the item at index 2 of the second group is row 4 + 1
    // + 2 = 7.
    row += 1 + group->indexOfChild(item);
    const int h = m_rowSize.height();
    // Scrolling per item, the bar counts rows, so its value is turned into pixels; otherwise it is
    // pixels already.
    const int first = verticalScrollMode() == ScrollPerItem ? verticalScrollBar()->value() * h
                                                            : verticalScrollBar()->value();
    const int top = row * h - first;
    return top >= 0 && top + h <= viewport()->height();
}

void CallBarView::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange)
        return;
    measureRow();
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = topLevelItem(g);
        sizeRow(group);
        for (int e = 0; e < group->childCount(); ++e)
            sizeRow(group->child(e));
    }
}

} // namespace pultora::ui
