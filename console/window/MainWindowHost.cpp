/*
 * Owns the main window and, when the caller supplied none, the control libraries behind its
 * controls; Show_Main() makes both once.
 */
#include "console/window/MainWindowHost.h"

#include "console/core/ConsoleCore.h"
#include "console/window/ComControls.h"

namespace pultora {

MainWindowHost::MainWindowHost(ConsoleCore& core, MainWindowParts parts) : m_core(core), m_parts(std::move(parts)) {}

MainWindowHost::~MainWindowHost()
{
    // The window's controls go before the libraries that made them.
    m_window.reset();
    m_controls.reset();
}

void MainWindowHost::Show_Main()
{
    // A second call does nothing, so Form_Load() runs once per window.
    if (m_window)
        return;
    // The factory is stored in m_parts before the window is made from it.
    if (!m_parts.controls) {
        m_controls = std::make_unique<ComControls>(m_core.paths().App_Path);
        m_parts.controls = m_controls->factory();
    }
    m_window = std::make_unique<frm_main>(m_core, m_parts);
    m_window->Form_Load();
}

void MainWindowHost::Raise_Main()
{
    if (m_window)
        m_window->bringToFront();
}

} // namespace pultora
