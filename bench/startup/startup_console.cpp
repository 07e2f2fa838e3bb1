// The console program as its main() composes it, ended at the first paint of
// its main window. The benchmark prepares the program folder and the settings
// folder (PULTORA_BENCH_APP, PULTORA_BENCH_SETTINGS); questions are answered
// by a script and the password store is in memory, so nothing waits for a person.
#include "FirstPaint.h"

#include "console/app/MainWindowFactory.h"
#include "console/core/ConsoleCore.h"
#include "console/core/MainWindowSeam.h"
#include "console/core/Modul_Main.h"
#include "tests/support/ScriptedPrompter.h"
#include "console/core/SingleInstance.h"
#include "tests/support/MemoryCredentialStore.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pultora"));
    startupbench::FirstPaint firstPaint("pultora::frm_main");

    pultora::CoreOptions options;
    options.appPath = qEnvironmentVariable("PULTORA_BENCH_APP");
    options.settingsDir = qEnvironmentVariable("PULTORA_BENCH_SETTINGS");
    options.prompter = std::make_shared<pultora::ScriptedPrompter>();
    options.credentials = std::make_shared<pultora::MemoryCredentialStore>();
    pultora::ConsoleCore core(options);
    pultora::SingleInstance instance;
    const std::unique_ptr<pultora::MainWindowSeam> window = pultora::CreateMainWindow(core);
    if (!pultora::Modul_Main::Main(core, instance, *window))
        return 2;
    return app.exec();
}
