// The console program: one per user; reads no command line.
#include "console/app/MainWindowFactory.h"
#include "console/app/TermSignal.h"
#include "console/core/ConsoleCore.h"
#include "console/core/MainWindowSeam.h"
#include "console/core/Modul_Main.h"
#include "console/core/SingleInstance.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/HeldKeys.h"
#include "platform/ui/WidgetPrompter.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pultora"));
    pultora::ui::useDialogFont();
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
    if (!pultora::Modul_Main::Main(core, instance, *window))
        return 0;
    // A request that came before the main window was shown found nothing to close.
    if (stopRequested)
        QApplication::closeAllWindows();
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); }))
        return 0; // closed while it loaded
    return app.exec();
}
