/*
 * Both entry points end in one detached process start, so the result tells only whether a process
 * was started, not how it fared.
 */
#include "platform/shell/XdgShell.h"

#include "platform/settings/SessionBus.h"

#include <QProcess>

namespace pultora {

bool XdgShell::Open(const QString& target)
{
    // An argument starting with "-" would be read as an option of xdg-open.
    if (target.isEmpty() || target.startsWith(QLatin1Char('-')))
        return false;
    // True even if xdg-open then finds no program for the target.
    return StartDetached(QStringLiteral("xdg-open"), {target});
}

bool XdgShell::StartDetached(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(StartEnvironment());
    return process.startDetached();
}

}
