/*
 * Holds one window through a guarded pointer; one that has unloaded but still awaits deletion
 * counts as absent, so the next show builds a new one.
 */
#include "console/blf/BlfPortList.h"

#include "console/blf/frm_import.h"

namespace pultora {

BlfPortList::~BlfPortList() { delete m_window.data(); }

frm_import* BlfPortList::window() const
{
    frm_import* w = m_window;
    return w && !w->isUnloaded() ? w : nullptr;
}

void BlfPortList::Show_frm_import(QWidget* owner)
{
    if (!window()) {
        auto* w = new frm_import(m_core, m_registry, m_ports, m_importCopyMode, owner);
        m_window = w;
        w->Form_Load();
    }
    // Asked again, since Form_Load runs events and the window may have been closed meanwhile.
    if (frm_import* w = window()) {
        w->show();
        w->raise();
    }
}

void BlfPortList::unload()
{
    if (frm_import* w = window())
        w->Form_Unload();
}

} // namespace pultora
