/*
 * Turns the list's selected row back into a record by splitting its text at the tabs.
 */
#include "console/app/ResultListRows.h"

#include "platform/ui/ListControl.h"

namespace pultora {

ResultRow SelectedRow(const ui::ListControl& list)
{
    const int index = list.selectedIndex();
    // Row numbers start at 1: with three rows, 0 and 4 both give an empty record.
    if (index < 1 || index > list.rowCount())
        return ResultRow();
    return ResultRow::fromColumns(list.rowString(index).split('\t'));
}

} // namespace pultora
