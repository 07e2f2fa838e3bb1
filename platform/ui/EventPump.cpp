/*
 * Restarts the interval only after the events have run, so slow handlers don't shorten it.
 */
#include "platform/ui/EventPump.h"

#include <QCoreApplication>

namespace pultora::ui {

void EventPump::pump()
{
    if (m_since.isValid() && m_since.elapsed() < m_intervalMs)
        return;
    QCoreApplication::processEvents();
    m_since.start();
}

} // namespace pultora::ui
