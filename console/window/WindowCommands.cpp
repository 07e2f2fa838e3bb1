#include "console/window/WindowCommands.h"

#include "console/window/BlfKeyCommands.h"
#include "console/window/CommandDispatcher.h"
#include "console/window/IndicatorButtons.h"
#include "console/window/ResultListEvents.h"
#include "console/window/SupportMail.h"
#include "console/window/UnbuiltWindows.h"
#include "platform/contacts/QProcessStarter.h"

namespace pultora {

WindowCommands::WindowCommands(ConsoleCore& core, frm_main& window, LinkCommands& link, BlfEditContext& blfKey,
                               bool& importCopyMode, CommandSeams seams)
    : m_unbuilt(std::make_unique<UnbuiltWindows>(core))
{
    if (!seams.processes) {
        m_ownProcesses = std::make_unique<contacts::QProcessStarter>();
        seams.processes = m_ownProcesses.get();
    }
    ServiceWindows& service = seams.service ? *seams.service : *m_unbuilt;
    BlfKeyEditor& blf = seams.blf ? *seams.blf : *m_unbuilt;
    m_mail = std::make_unique<SupportMail>(core, service, *seams.processes);
    m_blfKeys = std::make_unique<BlfKeyCommands>(core, link, blf, blfKey, importCopyMode);
    m_dispatcher = std::make_unique<CommandDispatcher>(
        core, window, link, blfKey,
        CommandDispatcher::Neighbours{seams.portList ? *seams.portList : *m_unbuilt, service,
                                      seams.phoneBook ? *seams.phoneBook : *m_unbuilt,
                                      seams.settings ? *seams.settings : *m_unbuilt, *m_mail, *m_blfKeys});
    m_resultList = std::make_unique<ResultListEvents>(window, link);
    m_indicators = std::make_unique<IndicatorButtons>(window, link);
}

WindowCommands::~WindowCommands() = default;

void WindowCommands::MenuBar1_ItemClick(ui::MenuItem& item) { m_dispatcher->MenuBar1_ItemClick(item); }

} // namespace pultora
