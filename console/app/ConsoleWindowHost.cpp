#include "console/app/ConsoleWindowHost.h"

#include "console/app/SpeedButtonPainter.h"
#include "console/core/ConsoleCore.h"
#include "console/window/ConsoleContext.h"
#include "console/window/MainWindowHost.h"

namespace pultora {

ConsoleWindowHost::ConsoleWindowHost(ConsoleCore& core, MainWindowParts parts)
    : m_core(core), m_parts(std::move(parts))
{
}

ConsoleWindowHost::~ConsoleWindowHost()
{
    // The window goes first; then nothing may paint on it.
    m_host.reset();
    if (m_context)
        m_context->intake.hooks.blfPainter = nullptr;
    m_painter.reset();
    m_context.reset();
}

void ConsoleWindowHost::Show_Main()
{
    if (!m_host) {
        m_context = std::make_unique<ConsoleContext>(m_core);
        MainWindowParts parts = m_context->parts();
        parts.directory = m_parts.directory;
        parts.companions = m_parts.companions;
        parts.workArea = m_parts.workArea;
        parts.controls = m_parts.controls;
        if (m_parts.dispatch)
            parts.dispatch = m_parts.dispatch;
        const auto attachLink = parts.attach;
        parts.attach = [this, attachLink](frm_main& w) {
            if (attachLink)
                attachLink(w);
            m_painter = std::make_unique<SpeedButtonPainter>(m_core.colors(), w);
            m_context->intake.hooks.blfPainter = m_painter.get();
        };
        m_host = std::make_unique<MainWindowHost>(m_core, parts);
    }
    m_host->Show_Main();
}

void ConsoleWindowHost::Raise_Main()
{
    if (m_host)
        m_host->Raise_Main();
}

frm_main* ConsoleWindowHost::window() const { return m_host ? m_host->window() : nullptr; }

} // namespace pultora
