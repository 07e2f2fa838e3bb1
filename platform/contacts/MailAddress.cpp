#include "platform/contacts/MailAddress.h"

#include <QList>
#include <string_view>

namespace pultora::contacts {

namespace {

bool isPlainAddressChar(char32_t c)
{
    if (c < 0x80) {
        const char a = char(c);
        if ((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9'))
            return true;
        // The dot-atom marks, the dot and the "@" between name and domain.
        return std::string_view("!#$&'*+-/=?^_`{|}~.@").find(a) != std::string_view::npos;
    }
    // Letters, digits and the marks that combine with them. Signs, punctuation,
    // spaces, controls and format characters of other scripts are none of them,
    // and neither is a broken surrogate pair.
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<QString> SingleMailAddress(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty() || address.startsWith(QLatin1Char('-')))
        return std::nullopt;
    for (const uint c : address.toUcs4())
        if (!isPlainAddressChar(c))
            return std::nullopt;
    // One "@", with a name before it and a domain after it.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return std::nullopt;
    return address;
}

}
