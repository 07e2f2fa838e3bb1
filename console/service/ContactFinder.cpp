/*
 * Decides whether one contact card answers a lookup by comparing whole fields, so "Ann" does not
 * match "Anna".
 */
#include "console/service/ContactFinder.h"

namespace pultora {

bool CardMatches(const ContactCard& card, const QString& lookup, LookupBy by)
{
    const QString wanted = lookup.trimmed();
    // Without this test a blank lookup would equal any empty name field.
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

} // namespace pultora
