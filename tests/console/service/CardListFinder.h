#pragma once
// The cards of a list, searched in their order: the contact folders as a
// test writes them down.
#include "console/service/ContactFinder.h"

#include <QList>

namespace pultora::testing {

class CardListFinder : public ContactFinder {
public:
    ContactSearch findPerson(const QString& lookup, LookupBy by) override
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
    QList<ContactCard> cards;
};

} // namespace pultora::testing
