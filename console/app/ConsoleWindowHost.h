#pragma once
// The console as start-up shows it: made whole at the first show, when
// start-up has fixed the paths, and shown and raised from then on.
#include "console/app/Console.h"
#include "console/core/MainWindowSeam.h"

#include <memory>

namespace pultora {

class ConsoleCore;

class ConsoleWindowHost : public MainWindowSeam {
public:
    explicit ConsoleWindowHost(ConsoleCore& core, ConsoleOptions options = ConsoleOptions());
    ~ConsoleWindowHost() override;

    void Show_Main() override;
    void Raise_Main() override;

    // After the first Show_Main, else null.
    Console* console() const { return m_console.get(); }
    ConsoleContext* context() const { return m_console ? &m_console->context() : nullptr; }
    frm_main* window() const { return m_console ? &m_console->window() : nullptr; }
    BlfPages* blfPages() const { return m_console ? &m_console->blfPages() : nullptr; }
    PhoneBookScreens* phoneBook() const { return m_console ? &m_console->phoneBook() : nullptr; }
    OperatorPanels* panels() const { return m_console ? &m_console->panels() : nullptr; }

private:
    ConsoleCore& m_core;
    ConsoleOptions m_options;
    std::unique_ptr<Console> m_console;
};

} // namespace pultora
