/*
 * Runs each program in its own QProcess, turning the signals of the process into one call of done
 * and then deleting the process.
 */
#include "platform/contacts/QProcessStarter.h"

#include "platform/settings/SessionBus.h"

#include <QProcess>
#include <memory>

namespace pultora::contacts {

void QProcessStarter::start(const QString& program, const QStringList& arguments, Done done)
{
    auto* process = new QProcess(this);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessEnvironment(StartEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Either signal may come first or alone; the caller hears once.
    auto once = std::make_shared<Done>(std::move(done));
    auto report = [once, process](bool started, int exitCode) {
        if (*once) {
            // The callback is moved out and cleared before it runs, so a second report finds
            // nothing to call, even one raised while it runs.
            Done d = std::move(*once);
            *once = nullptr;
            d(started, exitCode);
        }
        // Deferred, because this runs inside a signal of the process itself.
        process->deleteLater();
    };
    connect(process, &QProcess::errorOccurred, this, [report](QProcess::ProcessError error) {
        // Other errors are passed over here: a crash also raises finished, which reports -1.
        if (error == QProcess::FailedToStart)
            report(false, -1);
    });
    connect(process, &QProcess::finished, this, [report](int exitCode, QProcess::ExitStatus status) {
        report(true, status == QProcess::NormalExit ? exitCode : -1);
    });
    process->start();
}

}
