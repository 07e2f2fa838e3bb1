#pragma once
// The phone-book rows of the main window's result list read back as records:
// from the cells the list shows, so that no text is split again.
#include "console/phonebook/ResultRow.h"

namespace pultora {

namespace ui {
class ListControl;
}

// The selected row; an empty one without a selection.
ResultRow SelectedRow(const ui::ListControl& list);

} // namespace pultora
