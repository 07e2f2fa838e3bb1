/*
 * Builds the console on the first Show_Main and passes later raise requests to its window; before
 * that, Raise_Main does nothing.
 */
#include "console/app/ConsoleWindowHost.h"

namespace pultora {

ConsoleWindowHost::ConsoleWindowHost(ConsoleCore& core, ConsoleOptions options)
    : m_core(core), m_options(std::move(options))
{
}

ConsoleWindowHost::~ConsoleWindowHost() = default;

void ConsoleWindowHost::Show_Main()
{
    // A repeated call keeps the existing console and its state.
    if (m_console)
        return;
    m_console = std::make_unique<Console>(m_core, m_options);
    m_console->show();
}

void ConsoleWindowHost::Raise_Main()
{
    if (m_console)
        m_console->window().bringToFront();
}

} // namespace pultora
