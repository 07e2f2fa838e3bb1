#pragma once

#include "platform/contacts/MailDraft.h"
#include "platform/contacts/ProcessStarter.h"

#include <functional>

namespace pultora::contacts {

// How a mail start ended: the last program tried and its exit code.
struct MailOutcome {
    QString program;        // "xdg-email" or "xdg-open"
    bool started = false;
    int exitCode = -1;
    bool succeeded() const { return started && exitCode == 0; }
};

// Opens a new mail in the desktop's mail program: xdg-email with the draft;
// when that fails, a "mailto:" request through xdg-open (without the
// attachments). Never waits: the outcome is reported later.
class MailComposer {
public:
    // The draft of the "mailto:" request, made from the checked draft when
    // xdg-email has failed; it may tell the operator first. Its address is
    // always the checked one.
    using Fallback = std::function<MailDraft(const MailDraft& checked)>;

    explicit MailComposer(ProcessStarter& starter) : m_starter(starter) {}
    // False, and nothing started, when the draft's address is not one plain
    // address (SingleMailAddress). Without a fallback the request carries the
    // draft itself.
    bool Compose(const MailDraft& draft, std::function<void(const MailOutcome&)> done = {},
                 Fallback fallback = {});

    // The argument list of xdg-email for a draft whose address was checked.
    static QStringList XdgEmailArguments(const MailDraft& draft);

private:
    ProcessStarter& m_starter;
};

}
