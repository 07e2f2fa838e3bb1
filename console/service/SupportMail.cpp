#include "console/service/SupportMail.h"

#include "console/core/ConsoleCore.h"
#include "console/window/ServiceWindows.h"
#include "platform/contacts/MailComposer.h"
#include "platform/ui/ScreenText.h"

#include <QFileInfo>
#include <QPointer>

namespace pultora {

void SupportMail::Send_SupportMail(const QString& address, const QByteArray& subject, int16_t attachLog,
                                   bool withSupportText)
{
    if (address.size() < 2)
        return;
    const QString log = m_core.paths().File_Log.isEmpty()
                            ? QString()
                            : QFileInfo(m_core.paths().File_Log).absoluteFilePath();
    contacts::MailDraft draft;
    draft.address = address;
    draft.subject = ui::screenText(subject);
    if (withSupportText)
        draft.body = ui::screenText(m_service.Make_SupportText(1));
    if (attachLog == 1 && !log.isEmpty() && QFileInfo(log).isFile())
        draft.attachments << log;

    // Without a mail program the request carries no attachment: with the
    // support text the operator is told to attach the log by hand, in the
    // body and in a message first; a plain mail keeps only the address.
    contacts::MailDraft request;
    QByteArray notice;
    if (withSupportText) {
        request.subject = draft.subject;
        request.body = draft.body + QStringLiteral("\r\n!!!!!!!!!!! PLEASE attached the file: ") + log;
        notice = "PLEASE attached the file:\r\n\r\n" + ui::bytesFromScreen(log);
    }
    // The mail program may still be starting when the console has moved on.
    QPointer<ConsoleCore> core(&m_core);
    auto fallback = [core, request, notice](const contacts::MailDraft&) {
        if (core && !notice.isEmpty())
            core->prompter().MsgBox(notice, Msg::Information | Msg::OkOnly, core->App_Title());
        return request;
    };
    contacts::MailComposer composer(m_processes);
    const bool started = composer.Compose(
        draft,
        [core](const contacts::MailOutcome& outcome) {
            if (core && !outcome.succeeded())
                core->Trace_Out("Mail: ", outcome.program.toLatin1() + " ended with " + QByteArray::number(outcome.exitCode), 1);
        },
        fallback);
    // The operator chose a mail and must learn why none comes.
    if (!started)
        m_core.prompter().MsgBoxText(QStringLiteral("No mail was started: \"") + address
                                         + QStringLiteral("\" is not one e-mail address."),
                                     Msg::Exclamation | Msg::OkOnly, m_core.App_Title());
}

} // namespace pultora
