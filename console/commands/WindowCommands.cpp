/*
 * Builds the mail, BLF key, menu, result list and indicator handlers for one main window and
 * passes menu clicks on to the dispatcher.
 */
#include "console/commands/WindowCommands.h"

#include "console/commands/BlfKeyCommands.h"
#include "console/commands/CommandDispatcher.h"
#include "console/commands/IndicatorButtons.h"
#include "console/commands/ResultListEvents.h"
#include "console/service/SupportMail.h"

namespace pultora {

// The dispatcher is given *m_mail and *m_blfKeys, so the header must keep those two members
// declared ahead of m_dispatcher.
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

// Defaulted here, where the handler headers are included, because unique_ptr needs the complete
// types to delete them.
WindowCommands::~WindowCommands() = default;

void WindowCommands::MenuBar1_ItemClick(ui::MenuItem& item) { m_dispatcher->MenuBar1_ItemClick(item); }

} // namespace pultora
