/*
 * Dials the speed button's number when the left mouse button is released over it. The event's
 * first value is the mouse button, passed on to the handler.
 */
#include "console/toolbar/SpeedButtonEvents.h"

#include "console/protocol/Comm.h"
#include "console/window/frm_main.h"
#include "platform/com/ComEventSink.h"

namespace pultora {

SpeedButtonEvents::SpeedButtonEvents(frm_main& window, Comm& comm) : QObject(&window), m_window(window), m_comm(comm)
{
    if (QWidget* speed = window.centralWidget()->findChild<QWidget*>(QStringLiteral("SpeedBt")))
        new ComEventSink(speed, {QStringLiteral("MouseUp")}, [this](const ComEvent& e) {
            SpeedBt_MouseUp(e.value(0).toInt());
        }, this);
}

void SpeedButtonEvents::SpeedBt_MouseUp(int button)
{
    if (button != 1)
        return;
    // Read at the release, so the number dialled is the one then shown; an empty caption dials
    // nothing.
    const QByteArray number = m_window.speedButtonCaption();
    if (!number.isEmpty())
        m_comm.commands.Waehle_Nummer(number);
}

} // namespace pultora
