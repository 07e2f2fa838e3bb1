// The console program: one per user; reads no command line.
#include "console/app/MainWindowFactory.h"
#include "console/app/TermSignal.h"
#include "console/core/ConsoleCore.h"
#include "console/core/MainWindowSeam.h"
#include "console/core/Modul_Main.h"
#include "console/core/SingleInstance.h"
#include "platform/program/ProgramApplication.h"
#include "platform/ui/HeldKeys.h"
#include "platform/ui/WidgetPrompter.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

int main(int argc, char** argv)
{
    pultora::ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pultora"));
    // A held key is one key stroke in every window, on a busy machine as well.
    const pultora::ui::HeldKeys heldKeys;

    pultora::CoreOptions options;
    options.prompter = std::make_shared<pultora::ui::WidgetPrompter>();
    pultora::ConsoleCore core(options);
    pultora::SingleInstance instance;
    const std::unique_ptr<pultora::MainWindowSeam> window = pultora::CreateMainWindow(core);
    // Listening before start-up: the main window's load pauses with events running,
    // and a stop request then must still end the console through its unload.
    pultora::TermSignal term;
    bool stopRequested = false;
    QObject::connect(&term, &pultora::TermSignal::received, &app, [&stopRequested] {
        stopRequested = true;
        QApplication::closeAllWindows();
    });
    // The end of the main window's unload ends the program. The toolkit's own
    // quit at the last window's close is only a posted event, which a window
    // shown or an event loop entered before it is handled takes back: the
    // pauses after a modal dialog returns into its caller did, and the console
    // ran on without windows, holding the single-instance lock.
    bool ended = false;
    QObject::connect(&core, &pultora::ConsoleCore::runEnded, &app, [&ended] {
        ended = true;
        QCoreApplication::exit(0);
    });
    switch (pultora::Modul_Main::Main(core, instance, *window)) {
    case pultora::Modul_Main::AnotherConsoleRuns:
        return 0;
    case pultora::Modul_Main::CannotStart:
        return 1;   // said why; whatever started it learns that it did not run
    case pultora::Modul_Main::Shown:
        break;
    }
    // A request that came before the main window was shown found nothing to close.
    if (stopRequested)
        QApplication::closeAllWindows();
    if (ended)
        return 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); }))
        return 0; // closed while it loaded
    return app.exec();
}
