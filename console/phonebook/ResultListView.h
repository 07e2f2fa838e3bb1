#pragma once
// What the own phone book's listings need of the main window: its result
// list and the pointer over every window of the console.
#include "console/phonebook/ResultRow.h"

namespace pultora {

class ResultListView {
public:
    virtual ~ResultListView() = default;
    virtual void ClearResults() = 0;
    // Texts in Unicode, as the phone books hold them.
    virtual void AddResultRow(const ResultRow& row) = 0;
    virtual void SetAppBusyPointer(bool busy) = 0;
};

} // namespace pultora
