/*
 * Puts together a support mail and hands it to the mail composer, tracing a failure either at once
 * or when the mail program ends. Text and log file are optional parts of the draft.
 */
#include "console/window/SupportMail.h"

#include "console/core/ConsoleCore.h"
#include "console/window/ServiceWindows.h"
#include "platform/contacts/MailComposer.h"
#include "platform/ui/ScreenText.h"

#include <QFileInfo>
#include <QPointer>

namespace pultora {

void SupportMail::Send_SupportMail(const QByteArray& address, const QByteArray& subject, int16_t attachLog,
                                   bool withSupportText)
{
    // An address of fewer than two bytes counts as none: no mail and no trace.
    if (address.size() < 2)
        return;
    contacts::MailDraft draft;
    draft.address = ui::screenText(address);
    draft.subject = ui::screenText(subject);
    if (withSupportText)
        draft.body = ui::screenText(m_service.Make_SupportText());
    const QString log = m_core.paths().File_Log;
    // Only the value 1 attaches the log, and only if it exists as a regular file; otherwise the
    // mail goes without it.
    if (attachLog == 1 && !log.isEmpty() && QFileInfo(log).isFile())
        draft.attachments << QFileInfo(log).absoluteFilePath();
    // The mail program may still be starting when the console has moved on.
    QPointer<ConsoleCore> core(&m_core);
    contacts::MailComposer composer(m_processes);
    // The callback holds the guarded pointer rather than this, and traces nothing once the core is
    // gone.
    const bool started = composer.Compose(draft, [core](const contacts::MailOutcome& outcome) {
        if (core && !outcome.succeeded())
            core->Trace_Out("Mail: ", outcome.program.toLatin1() + " ended with " + QByteArray::number(outcome.exitCode), 1);
    });
    if (!started)
        m_core.Trace_Out("Mail: ", "no mail: the address is not one plain address", 1);
}

} // namespace pultora
