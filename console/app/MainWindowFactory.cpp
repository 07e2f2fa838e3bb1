#include "console/app/MainWindowFactory.h"

#include "console/window/ConsoleContext.h"
#include "console/window/MainWindowHost.h"

namespace pultora {

namespace {

// The main window with the link side it runs, both made at the first show,
// when start-up has fixed the paths; the window goes first.
class ConsoleWindowHost : public MainWindowSeam {
public:
    explicit ConsoleWindowHost(ConsoleCore& core) : m_core(core) {}
    ~ConsoleWindowHost() override
    {
        m_host.reset();
        m_context.reset();
    }
    void Show_Main() override
    {
        if (!m_host) {
            m_context = std::make_unique<ConsoleContext>(m_core);
            m_host = std::make_unique<MainWindowHost>(m_core, m_context->parts());
        }
        m_host->Show_Main();
    }
    void Raise_Main() override
    {
        if (m_host)
            m_host->Raise_Main();
    }

private:
    ConsoleCore& m_core;
    std::unique_ptr<ConsoleContext> m_context;
    std::unique_ptr<MainWindowHost> m_host;
};

} // namespace

std::unique_ptr<MainWindowSeam> CreateMainWindow(ConsoleCore& core)
{
    return std::make_unique<ConsoleWindowHost>(core);
}

}
