#pragma once
// Everything the operator commands from the main window beyond its keys: the
// menu command dispatcher with the BLF key commands and the mail, the result
// list's events and the feature indicators, wired to one main window.
#include "console/commands/CommandSeams.h"

#include <memory>

namespace pultora {

class BlfKeyCommands;
class CommandDispatcher;
class ConsoleCore;
class IndicatorButtons;
class LinkCommands;
class ResultListEvents;
class SupportMail;
class frm_main;
struct BlfEditContext;
namespace ui {
class MenuItem;
}

class WindowCommands {
public:
    WindowCommands(ConsoleCore& core, frm_main& window, LinkCommands& link, BlfEditContext& blfKey,
                   bool& importCopyMode, CommandSeams seams);
    ~WindowCommands();

    CommandDispatcher& dispatcher() { return *m_dispatcher; }
    BlfKeyCommands& blfKeys() { return *m_blfKeys; }
    IndicatorButtons& indicators() { return *m_indicators; }
    // The menu bar's item-click event.
    void MenuBar1_ItemClick(ui::MenuItem& item);

private:
    std::unique_ptr<SupportMail> m_mail;
    std::unique_ptr<BlfKeyCommands> m_blfKeys;
    std::unique_ptr<CommandDispatcher> m_dispatcher;
    std::unique_ptr<ResultListEvents> m_resultList;
    std::unique_ptr<IndicatorButtons> m_indicators;
};

} // namespace pultora
