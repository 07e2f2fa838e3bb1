#include "platform/contacts/MailAddress.h"

namespace pultora::contacts {

std::optional<QString> SingleMailAddress(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty() || address.startsWith(QLatin1Char('-')))
        return std::nullopt;
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return std::nullopt;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return std::nullopt;
        switch (c.unicode()) {
        case '?': case '&': case ',': case ';': case '"': case '\'': case '`':
            return std::nullopt;
        default:
            break;
        }
    }
    // One "@", with a name before it and a domain after it.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return std::nullopt;
    return address;
}

}
