#include "console/app/LdapResultScreen.h"

#include "console/window/frm_main.h"
#include "platform/ui/ListControl.h"

#include <QTreeWidget>

namespace pultora {

void LdapResultScreen::attach(frm_main& window) { m_window = &window; }

void LdapResultScreen::ClearResults()
{
    if (m_window)
        m_window->roListBox1().clearRows();
}

void LdapResultScreen::AddResultRow(const QByteArray& row)
{
    if (m_window)
        m_window->roListBox1().addRow(row);
}

int LdapResultScreen::ResultCount() const { return m_window ? m_window->roListBox1().rowCount() : 0; }

void LdapResultScreen::SelectResult(int row)
{
    if (m_window)
        m_window->roListBox1().setSelectedIndex(row);
}

void LdapResultScreen::SetResultDrawing(bool on)
{
    if (m_window)
        m_window->roListBox1().view()->setUpdatesEnabled(on);
}

void LdapResultScreen::SetMainBusyPointer(bool busy)
{
    if (m_window)
        m_window->setBusyPointer(busy);
}

} // namespace pultora
