#pragma once
// What the directory search needs of the main window: its result list, with
// drawing switched off while a search fills it, and the main window's pointer.
#include <QByteArray>

namespace pultora {

class LdapResultList {
public:
    virtual ~LdapResultList() = default;
    virtual void ClearResults() = 0;
    // One row: its columns each followed by a tab.
    virtual void AddResultRow(const QByteArray& row) = 0;
    virtual int ResultCount() const = 0;
    // Rows count from 1.
    virtual void SelectResult(int row) = 0;
    virtual void SetResultDrawing(bool on) = 0;
    virtual void SetMainBusyPointer(bool busy) = 0;
};

} // namespace pultora
