#include "platform/ui/CallBarView.h"

#include <QAbstractItemDelegate>
#include <QEvent>

namespace pultora::ui {

void CallBarView::measure(QTreeWidgetItem* item)
{
    // The kept size would answer the delegate itself: it goes first.
    item->setData(0, Qt::SizeHintRole, QVariant());
    const QModelIndex index = indexFromItem(item);
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    if (!index.isValid() || !delegate)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    item->setData(0, Qt::SizeHintRole, delegate->sizeHint(option, index));
}

void CallBarView::measureAll()
{
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = topLevelItem(g);
        measure(group);
        for (int e = 0; e < group->childCount(); ++e)
            measure(group->child(e));
    }
}

void CallBarView::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureAll();
}

} // namespace pultora::ui
