/*
 * Turns clicks on the main window's three display keys into key presses on the telephone. The
 * constructor looks the controls up by name and ties each Click to its index, which the handler
 * maps to a key code and sends.
 */
#include "console/toolbar/DisplayKeys.h"

#include "console/core/ConsoleCore.h"
#include "console/protocol/Comm.h"
#include "console/window/frm_main.h"
#include "platform/com/ComEventSink.h"

namespace pultora {

DisplayKeys::DisplayKeys(frm_main& window, ConsoleCore& core, Comm& comm) : QObject(&window), m_core(core), m_comm(comm)
{
    // A control the window lacks is skipped; the others still work.
    for (int i = 0; i < 3; ++i)
        if (QWidget* key = window.centralWidget()->findChild<QWidget*>(QStringLiteral("KuvButtonMenu_%1").arg(i)))
            new ComEventSink(key, {QStringLiteral("Click")}, [this, i](const ComEvent&) { KuvButtonMenu_Click(i); },
                             this);
}

void DisplayKeys::KuvButtonMenu_Click(int index)
{
    // A press only: the telephone steps on the press.
    const PhoneKeys& keys = m_core.phoneKeys();
    // The codes are read from the core at each click, not kept.
    switch (index) {
    case 0: m_comm.sender.Sende_Taste(keys.KeyLeft, 1); break;
    case 1: m_comm.sender.Sende_Taste(keys.KeyOK, 1); break;
    case 2: m_comm.sender.Sende_Taste(keys.KeyRight, 1); break;
    default: break;
    }
}

} // namespace pultora
