/*
 * Runs the start-up in a fixed order: single-instance lock, core, window. When the lock is not
 * acquired, Main returns before Start_Core, so such a start reads no settings and shows no window.
 */
#include "console/core/Modul_Main.h"

#include "console/core/ConsoleCore.h"
#include "console/core/MainWindowSeam.h"
#include "console/core/SingleInstance.h"
#include "platform/codepage/Cp1252.h"

namespace pultora::Modul_Main {

namespace {

void tellCannotStart(ConsoleCore& core, const QString& problem)
{
    const QString why = QStringLiteral("The console cannot start: %1.").arg(problem);
    // The record goes to the log before the message is shown, so it does not depend on the
    // operator's answer.
    core.Log_CannotStart({codepage::toWindows1252(why), "Main", QByteArray()});
    core.prompter().MsgBoxText(why + QStringLiteral("\r\n\r\nIt keeps its lock and sockets in a folder that only its "
                                                   "user may enter: $XDG_RUNTIME_DIR, else pultora-runtime- and the "
                                                   "user id in the temporary folder."),
                               Msg::OkOnly | Msg::Critical, core.App_Title());
}

} // namespace

Start Main(ConsoleCore& core, SingleInstance& instance, MainWindowSeam& window)
{
    switch (instance.Acquire(core.App_Title())) {
    case SingleInstance::AnotherRuns:
        return AnotherConsoleRuns;
    case SingleInstance::CannotRun:
        tellCannotStart(core, instance.problem());
        return CannotStart;
    case SingleInstance::Acquired:
        break;
    }
    // Connected before Start_Core, so that a request during start-up is not lost. window is
    // captured by reference and must outlive the connection, which ends with instance or core.
    QObject::connect(&instance, &SingleInstance::raiseRequested, &core, [&window] { window.Raise_Main(); });
    core.Start_Core();
    window.Show_Main();
    return Shown;
}

}
