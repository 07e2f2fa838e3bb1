#pragma once
// The console as its main() composes it, in the program folder and settings
// folder that the benchmark names in PULTORA_BENCH_APP and
// PULTORA_BENCH_SETTINGS, with the test doubles for the keyring and the
// questions to the operator: for the benchmark programs that run the console.
#include "console/app/MainWindowFactory.h"
#include "console/core/ConsoleCore.h"
#include "console/core/MainWindowSeam.h"
#include "console/core/Modul_Main.h"
#include "console/core/SingleInstance.h"
#include "tests/support/MemoryCredentialStore.h"
#include "tests/support/ScriptedPrompter.h"

#include <memory>

namespace benchsupport {

inline pultora::CoreOptions benchConsoleOptions()
{
    pultora::CoreOptions options;
    options.appPath = qEnvironmentVariable("PULTORA_BENCH_APP");
    options.settingsDir = qEnvironmentVariable("PULTORA_BENCH_SETTINGS");
    options.prompter = std::make_shared<pultora::ScriptedPrompter>();
    options.credentials = std::make_shared<pultora::MemoryCredentialStore>();
    return options;
}

struct BenchConsole {
    pultora::ConsoleCore core{benchConsoleOptions()};
    pultora::SingleInstance instance;
    const std::unique_ptr<pultora::MainWindowSeam> window = pultora::CreateMainWindow(core);

    // The console's start-up; false when it ended there.
    bool start() { return pultora::Modul_Main::Main(core, instance, *window) == pultora::Modul_Main::Shown; }
};

} // namespace benchsupport
