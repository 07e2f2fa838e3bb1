/*
 * Builds the request text piece by piece, encoding each value separately so that the separators
 * between them stay literal.
 */
#include "platform/contacts/MailtoUrl.h"

#include <QUrl>

namespace pultora::contacts {

namespace {
QString encoded(const QString& text, const QByteArray& keep = QByteArray())
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}
}

QString MailtoUrl(const MailDraft& draft)
{
    QString url = QStringLiteral("mailto:") + encoded(draft.address, "@");
    // A body without a subject must still follow "?".
    QChar joiner = QLatin1Char('?');
    if (!draft.subject.isEmpty()) {
        url += joiner + QStringLiteral("Subject=") + encoded(draft.subject);
        joiner = QLatin1Char('&');
    }
    if (!draft.body.isEmpty()) {
        QString body = draft.body;
        // Every break becomes LF first, so an existing CR LF is not doubled: "a\r\nb\rc" ends as
        // "a\r\nb\r\nc" before encoding.
        body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        url += joiner + QStringLiteral("Body=") + encoded(body);
    }
    return url;
}

}
