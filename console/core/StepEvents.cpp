/*
 * Runs one step's events; the interval counts from the end of a full round, not its start.
 */
#include "console/core/StepEvents.h"

#include <QCoreApplication>

namespace pultora {

void StepEvents::pass()
{
    if (m_sinceFullRound.isValid() && m_sinceFullRound.elapsed() < m_intervalMs) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    QCoreApplication::processEvents();
    m_sinceFullRound.start();
}

} // namespace pultora
