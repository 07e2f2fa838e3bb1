#pragma once
// What the own phone book's listings need of the main window: its result
// list and the pointer over every window of the console.
#include <QString>

namespace pultora {

class ResultListView {
public:
    virtual ~ResultListView() = default;
    virtual void ClearResults() = 0;
    // One row: its columns each followed by a tab. Unicode, as the phone
    // books hold their texts.
    virtual void AddResultRow(const QString& row) = 0;
    virtual void SetAppBusyPointer(bool busy) = 0;
};

} // namespace pultora
