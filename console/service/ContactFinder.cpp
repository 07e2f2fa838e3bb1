#include "console/service/ContactFinder.h"

namespace pultora {

bool CardMatches(const ContactCard& card, const QString& lookup, LookupBy by)
{
    const QString wanted = lookup.trimmed();
    if (wanted.isEmpty())
        return false;
    auto same = [&wanted](const QString& value) {
        return wanted.compare(value.trimmed(), Qt::CaseInsensitive) == 0;
    };
    if (by == LookupBy::Name)
        return same(card.lastName) || same(card.formattedName);
    for (const QString& email : card.emails)
        if (same(email))
            return true;
    return false;
}

ContactSearch CardListFinder::findPerson(const QString& lookup, LookupBy by)
{
    ContactSearch result;
    for (const ContactCard& card : cards) {
        if (CardMatches(card, lookup, by)) {
            result.card = card;
            break;
        }
    }
    return result;
}

ContactSearch NoContactFolders::findPerson(const QString&, LookupBy)
{
    ContactSearch result;
    result.errorNumber = ErrorNumber;
    result.error = QStringLiteral("the contact folders cannot be read");
    return result;
}

} // namespace pultora
