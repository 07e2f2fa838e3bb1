#pragma once

#include "platform/contacts/VCard.h"
#include "platform/ini/FileIdentity.h"

#include <QString>
#include <QStringList>

namespace pultora::contacts {

// One contact as the contact searches read it, named after the fields of the
// desktop contact model they were written for. Taken from a card thus:
//   LastName, FirstName        N: family name, given name; without a family
//                              name the whole FN and no first name
//   Title                      N: honorific prefix (a job title is TITLE and not read)
//   CompanyName                ORG: the organisation (its first part)
//   BusinessAddressStreet,     the ADR of TYPE work: street, locality, postal code
//   BusinessAddressCity,
//   BusinessAddressPostalCode
//   MailingAddressPostalCode   the postal code of the preferred ADR, else of the
//                              work ADR, else of the first ADR
//   BusinessTelephoneNumber,   the TEL of TYPE work, home, cell (fax and pager
//   HomeTelephoneNumber,       numbers excluded; the preferred one first, else the
//   MobileTelephoneNumber      first written; a 4.0 "tel:" value without its scheme
//                              and its parameters); without a work number the
//                              business number is a TEL of no type but voice
//   Email1Address              the first EMAIL, the preferred one first
//   FormattedName, Emails,     FN, every EMAIL, CALURI and FBURL (the calendar lookup)
//   CalendarUri, FreeBusyUrl
struct ContactItem {
    QString LastName;
    QString FirstName;
    QString Title;
    QString CompanyName;
    QString BusinessAddressStreet;
    QString BusinessAddressCity;
    QString BusinessAddressPostalCode;
    QString MailingAddressPostalCode;
    QString BusinessTelephoneNumber;
    QString HomeTelephoneNumber;
    QString MobileTelephoneNumber;
    QString Email1Address;
    QString FormattedName;
    QStringList Emails;
    QString CalendarUri;
    QString FreeBusyUrl;

    QString FolderName;   // the name of the folder that holds the card
    QString file;         // the file that holds the card
    // The file as it was read, and where the card lies in it (VCard::begin, length).
    ini::FileIdentity fileIdentity;
    qsizetype cardBegin = 0;
    qsizetype cardLength = 0;
};

ContactItem ContactItemFromCard(const VCard& card);

}
