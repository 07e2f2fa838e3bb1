/*
 * Builds the objects that carry out the window's commands and connects them to each other. Menu
 * clicks enter here and go straight to the dispatcher, which was given the mail and BLF key
 * objects along with the other windows.
 */
#include "console/window/WindowCommands.h"

#include "console/window/BlfKeyCommands.h"
#include "console/window/CommandDispatcher.h"
#include "console/window/IndicatorButtons.h"
#include "console/window/ResultListEvents.h"
#include "console/window/SupportMail.h"

namespace pultora {

// The dispatcher's neighbours dereference m_mail and m_blfKeys, so the class must declare those
// two before m_dispatcher: members are initialised in declaration order, whatever this list says.
WindowCommands::WindowCommands(ConsoleCore& core, frm_main& window, LinkCommands& link, BlfEditContext& blfKey,
                               bool& importCopyMode, CommandSeams seams)
    : m_mail(std::make_unique<SupportMail>(core, seams.service, seams.processes)),
      m_blfKeys(std::make_unique<BlfKeyCommands>(core, link, seams.blf, blfKey, importCopyMode)),
      m_dispatcher(std::make_unique<CommandDispatcher>(
          core, window, link, blfKey,
          CommandDispatcher::Neighbours{seams.portList, seams.service, seams.phoneBook, seams.settings, *m_mail,
                                        *m_blfKeys})),
      m_resultList(std::make_unique<ResultListEvents>(window, link)),
      m_indicators(std::make_unique<IndicatorButtons>(window, link))
{
}

WindowCommands::~WindowCommands() = default;

void WindowCommands::MenuBar1_ItemClick(ui::MenuItem& item) { m_dispatcher->MenuBar1_ItemClick(item); }

} // namespace pultora
