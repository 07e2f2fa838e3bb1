#pragma once
// The range filter with which a contact search narrows a folder's items:
//     [Field] >= "low"                      or
//     [Field] >= "low" And [Field] < "high"
// a double quote inside a value written twice. Values compare without regard
// to case, as the contact model of the searches does; the search itself then
// tests its exact rule on what the range lets through.
#include "platform/contacts/ContactItem.h"

#include <QString>
#include <optional>

namespace pultora::contacts {

struct ItemRestriction {
    QString field;                 // without brackets, e.g. "LastName"
    QString low;
    std::optional<QString> high;   // exclusive

    // Nothing for a text of another form or a field a contact does not have.
    static std::optional<ItemRestriction> parse(const QString& filter);
    bool admits(const ContactItem& item) const;
};

// The value of a named field of a contact (LastName, CompanyName, ...);
// nothing for a name that is no field.
std::optional<QString> ContactField(const ContactItem& item, const QString& field);

}
