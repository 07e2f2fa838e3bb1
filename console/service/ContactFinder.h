#pragma once
// Finds a person in the operator's contact folders for the calendar lookup.
#include <QString>
#include <QStringList>
#include <optional>

namespace pultora {

// What the calendar lookup needs of one contact card.
struct ContactCard {
    QString lastName;        // the first part of N
    QString formattedName;   // FN
    QStringList emails;      // every EMAIL
    QString calUri;          // CALURI
    QString fbUrl;           // FBURL
};

enum class LookupBy { Name, Address };

// By name: the last name or the formatted name; by address: one of the
// e-mail addresses. Without regard to case or surrounding blanks; an empty
// lookup matches nothing.
bool CardMatches(const ContactCard& card, const QString& lookup, LookupBy by);

struct ContactSearch {
    // The folders could not be read: the error's number and description.
    int errorNumber = 0;
    QString error;
    std::optional<ContactCard> card;   // the first match
    bool failed() const { return errorNumber != 0; }
};

class ContactFinder {
public:
    virtual ~ContactFinder() = default;
    virtual ContactSearch findPerson(const QString& lookup, LookupBy by) = 0;
};

} // namespace pultora
