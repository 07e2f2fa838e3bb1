/*
 * Creates the three objects that handle clicks in the main window and deletes those still alive
 * when it goes.
 */
#include "console/toolbar/MainPanels.h"

#include "console/toolbar/DisplayKeys.h"
#include "console/toolbar/SpeedButtonEvents.h"
#include "console/toolbar/StatusListEvents.h"

namespace pultora {

MainPanels::MainPanels(frm_main& main, ConsoleCore& core, Comm& comm)
    : m_statusList(new StatusListEvents(main, comm)),
      m_speed(new SpeedButtonEvents(main, comm)),
      m_displayKeys(new DisplayKeys(main, core, comm))
{
}

MainPanels::~MainPanels()
{
    // If the window went first, the pointer is already null and the delete does nothing.
    delete m_statusList;
    delete m_speed;
    delete m_displayKeys;
}

} // namespace pultora
