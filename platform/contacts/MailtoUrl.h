#pragma once

#include "platform/contacts/MailDraft.h"

namespace pultora::contacts {

// The "mailto:" request of a draft: the address, then "?Subject=" and "&Body="
// parts for a subject and body that are not empty, every part percent-encoded
// (UTF-8), line breaks of the body as CR LF. Attachments cannot travel in it.
QString MailtoUrl(const MailDraft& draft);

}
