#pragma once
// The console as start-up shows it: the link side (ConsoleContext) and the
// main window with it, both made at the first show, when start-up has fixed
// the paths; the speed button shows line states until BLF pages exist.
#include "console/core/MainWindowSeam.h"
#include "console/window/frm_main.h"

#include <memory>

namespace pultora {

class ConsoleContext;
class ConsoleCore;
class MainWindowHost;
class SpeedButtonPainter;

class ConsoleWindowHost : public MainWindowSeam {
public:
    // parts: what a test gives the window (controls, work area); the link
    // side's parts are added to it.
    explicit ConsoleWindowHost(ConsoleCore& core, MainWindowParts parts = MainWindowParts());
    ~ConsoleWindowHost() override;

    void Show_Main() override;
    void Raise_Main() override;

    // After the first Show_Main.
    ConsoleContext* context() const { return m_context.get(); }
    frm_main* window() const;

private:
    ConsoleCore& m_core;
    MainWindowParts m_parts;
    std::unique_ptr<ConsoleContext> m_context;
    std::unique_ptr<SpeedButtonPainter> m_painter;
    std::unique_ptr<MainWindowHost> m_host;
};

} // namespace pultora
