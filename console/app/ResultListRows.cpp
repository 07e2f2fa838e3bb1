#include "console/app/ResultListRows.h"

#include "platform/ui/ListControl.h"

#include <QTreeWidget>

namespace pultora {

ResultRow SelectedRow(const ui::ListControl& list)
{
    const int index = list.selectedIndex();
    const QTreeWidgetItem* item = index >= 1 ? list.view()->topLevelItem(index - 1) : nullptr;
    if (!item)
        return ResultRow();
    QStringList cells;
    for (int c = 0; c < item->columnCount(); ++c)
        cells << item->text(c);
    return ResultRow::fromColumns(cells);
}

} // namespace pultora
