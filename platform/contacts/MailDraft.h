#pragma once

#include <QString>
#include <QStringList>

namespace pultora::contacts {

// A new mail as the operator is to see it in the mail program, not yet sent.
struct MailDraft {
    QString address;        // one recipient
    QString subject;        // empty: none
    QString body;           // empty: none
    QStringList attachments; // full paths of files that exist
};

}
