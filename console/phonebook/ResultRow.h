#pragma once
// One row of the phone-book result list, as every phone book writes it and
// the search reads it back: six shown columns, then the hidden ones that lead
// back to the entry. A row of the own database carries its record key and
// the source "I"; a contact its last name, "O", its first name and the index
// of its folder; a directory row only the shown columns.
#include <QString>
#include <QStringList>

namespace pultora {

struct ResultRow {
    QString name;
    QString company;
    QString office;
    QString mobile;
    QString home;
    QString email;
    QString reference;   // the record key (own database) or the last name (contacts)
    QString source;      // "I" own database, "O" contacts, empty for the directory
    QString firstName;   // contacts
    QString folder;      // contacts: 0 the contacts folder, n its n-th subfolder

    // The columns in list order: the six shown ones and the hidden ones up to
    // the last that is set.
    QStringList columns() const;
    // The row from the columns in list order; missing columns stay empty.
    static ResultRow fromColumns(const QStringList& columns);
    // The row as the result list keeps it: each column followed by a tab. A
    // tab inside a text becomes a blank, so that no column moves.
    QString listText() const;
};

} // namespace pultora
