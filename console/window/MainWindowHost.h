#pragma once
// The main window as start-up shows and raises it: made at the first show,
// with its controls from the program folder's control libraries.
#include "console/core/MainWindowSeam.h"
#include "console/window/frm_main.h"

#include <memory>

namespace pultora {

class ComControls;
class ConsoleCore;

class MainWindowHost : public MainWindowSeam {
public:
    // parts.controls, when empty, come from the control libraries of the program folder.
    explicit MainWindowHost(ConsoleCore& core, MainWindowParts parts = MainWindowParts());
    ~MainWindowHost() override;

    // Creates the main window and runs its load, which shows it.
    void Show_Main() override;
    void Raise_Main() override;
    frm_main* window() const { return m_window.get(); }

private:
    ConsoleCore& m_core;
    MainWindowParts m_parts;
    std::unique_ptr<ComControls> m_controls;
    std::unique_ptr<frm_main> m_window;
};

} // namespace pultora
