#pragma once
// The main window's result list and pointer as the directory search uses
// them; until a window is attached, and after it has gone, they are none.
#include "console/directory/LdapResultList.h"

#include <QPointer>

namespace pultora {

class frm_main;

class LdapResultScreen : public LdapResultList {
public:
    void attach(frm_main& window);

    void ClearResults() override;
    void AddResultRow(const QByteArray& row) override;
    int ResultCount() const override;
    void SelectResult(int row) override;
    void SetResultDrawing(bool on) override;
    void SetMainBusyPointer(bool busy) override;

private:
    QPointer<frm_main> m_window;
};

} // namespace pultora
