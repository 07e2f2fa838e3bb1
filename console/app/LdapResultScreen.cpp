#include "console/app/LdapResultScreen.h"

#include "console/window/frm_main.h"
#include "platform/ui/ListControl.h"

#include <QTreeWidget>

namespace pultora {

void LdapResultScreen::ClearResults()
{
    m_window.roListBox1().clearRows();
}

void LdapResultScreen::AddResultRow(const ResultRow& row)
{
    // The list keeps its rows as tab-joined text: its events read the fields by position.
    m_window.roListBox1().addTextRow(row.listText());
}

int LdapResultScreen::ResultCount() const { return m_window.roListBox1().rowCount(); }

void LdapResultScreen::SelectResult(int row)
{
    m_window.roListBox1().setSelectedIndex(row);
}

void LdapResultScreen::SetResultDrawing(bool on)
{
    m_window.roListBox1().view()->setUpdatesEnabled(on);
}

void LdapResultScreen::SetMainBusyPointer(bool busy)
{
    m_window.setBusyPointer(busy);
}

} // namespace pultora
