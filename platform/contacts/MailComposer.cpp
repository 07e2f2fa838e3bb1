/*
 * Checks the recipient, then hands the draft to one desktop program and, if that fails, to a
 * second. Both starts report through callbacks, so Compose returns before either outcome is known;
 * true means only that the first start was requested.
 */
#include "platform/contacts/MailComposer.h"

#include "platform/contacts/MailAddress.h"
#include "platform/contacts/MailtoUrl.h"

namespace pultora::contacts {

QStringList MailComposer::XdgEmailArguments(const MailDraft& draft)
{
    QStringList args{QStringLiteral("--utf8")};
    if (!draft.subject.isEmpty())
        args << QStringLiteral("--subject") << draft.subject;
    if (!draft.body.isEmpty())
        args << QStringLiteral("--body") << draft.body;
    for (const QString& file : draft.attachments)
        args << QStringLiteral("--attach") << file;
    // The address stands last without an option name; the check in Compose refuses a leading "-",
    // so it is not read as an option.
    args << draft.address;
    return args;
}

bool MailComposer::Compose(const MailDraft& draft, std::function<void(const MailOutcome&)> done, Fallback fallback)
{
    const std::optional<QString> address = SingleMailAddress(draft.address);
    if (!address)
        return false;
    MailDraft checked = draft;
    checked.address = *address;
    // The callbacks capture the starter, not this composer, so the composer may be gone when they
    // run.
    ProcessStarter& starter = m_starter;
    starter.start(QStringLiteral("xdg-email"), XdgEmailArguments(checked),
                  [&starter, checked, done, fallback](bool started, int exitCode) {
                      if (started && exitCode == 0) {
                          if (done)
                              done({QStringLiteral("xdg-email"), true, 0});
                          return;
                      }
                      MailDraft request = fallback ? fallback(checked) : checked;
                      // Replaces whatever address the fallback put in its draft.
                      request.address = checked.address;
                      const QString mailto = MailtoUrl(request);
                      starter.start(QStringLiteral("xdg-open"), {mailto}, [done](bool started, int exitCode) {
                          if (done)
                              done({QStringLiteral("xdg-open"), started, exitCode});
                      });
                  });
    return true;
}

}
