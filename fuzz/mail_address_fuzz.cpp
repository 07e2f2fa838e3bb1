// Arbitrary text as a mail address from the settings or a phone-book entry,
// and a subject and body. An address the check lets through is one plain
// address, and the mailto: request built from it is plain ASCII that a mail
// program reads back as that address, subject and body (line breaks as CR LF).
#include "platform/contacts/MailAddress.h"
#include "platform/contacts/MailtoUrl.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QUrl>
#include <cstddef>
#include <cstdint>

namespace {

using namespace pultora::contacts;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString decoded(const QString& part) { return QUrl::fromPercentEncoding(part.toLatin1()); }

QString withCrLf(QString body)
{
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString subject = text(in.ConsumeRandomLengthString(64));
    const QString body = text(in.ConsumeRandomLengthString(256));
    const QString input = text(in.ConsumeRemainingBytesAsString());

    const std::optional<QString> address = SingleMailAddress(input);
    if (!address)
        return 0;
    check(*address == input.trimmed());
    check(SingleMailAddress(*address) == address);
    check(address->count(QLatin1Char('@')) == 1);
    check(!address->startsWith(QLatin1Char('@')) && !address->endsWith(QLatin1Char('@')));
    check(!address->startsWith(QLatin1Char('-')));
    // The mail program decodes percent escapes: an accepted address must not change by it.
    check(QUrl::fromPercentEncoding(address->toUtf8()) == *address);
    for (const QChar c : *address)
        check(!c.isSpace() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format
              && !QStringLiteral("%\"\\,;:<>()[]").contains(c));

    MailDraft draft;
    draft.address = *address;
    draft.subject = subject;
    draft.body = body;
    const QString url = MailtoUrl(draft);
    for (const QChar c : url)
        check(c.unicode() > 0x20 && c.unicode() < 0x7F);
    check(url.startsWith(QLatin1String("mailto:")));
    check(QUrl(url, QUrl::StrictMode).isValid());

    // The mail program's reading: the address up to "?", then name=value parts at "&".
    const QString request = url.mid(7);
    const qsizetype query = request.indexOf(QLatin1Char('?'));
    check(decoded(request.left(query)) == *address);
    QString gotSubject;
    QString gotBody;
    if (query >= 0) {
        for (const QString& part : request.mid(query + 1).split(QLatin1Char('&'))) {
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            check(eq > 0);
            const QString name = part.left(eq);
            check(name == QLatin1String("Subject") || name == QLatin1String("Body"));
            (name == QLatin1String("Subject") ? gotSubject : gotBody) = decoded(part.mid(eq + 1));
        }
    }
    check(gotSubject == subject);
    check(gotBody == (body.isEmpty() ? QString() : withCrLf(body)));
    return 0;
}
