#pragma once
// The main window's result list and pointer as the directory search uses them.
#include "console/ldap/LdapResultList.h"

namespace pultora {

class frm_main;

class LdapResultScreen : public LdapResultList {
public:
    explicit LdapResultScreen(frm_main& window) : m_window(window) {}

    void ClearResults() override;
    void AddResultRow(const QByteArray& row) override;
    int ResultCount() const override;
    void SelectResult(int row) override;
    void SetResultDrawing(bool on) override;
    void SetMainBusyPointer(bool busy) override;

private:
    frm_main& m_window;
};

} // namespace pultora
