// The five searches: the range filter narrows a folder's contacts, then the
// exact prefix test (case-sensitive) decides.
#include "controls/kontaktor/OutlookContact.h"
#include "controls/kontaktor/RestrictFilter.h"
#include "controls/kontaktor/SkippedFileTrace.h"
#include "controls/kontaktor/kuvContact.h"
#include "platform/com/ComCollection.h"
#include "platform/contacts/ContactFolders.h"
#include "platform/contacts/ItemRestriction.h"

using namespace pultora::contacts;

namespace {

// Null, an unset variant, text that is no number and values outside the range all give folder 0;
// 2.9 gives 2. The range is tested before the cast, since converting a double that does not fit an
// int is undefined.
int folderIndex(const QVariant* folder)
{
    if (!folder || !folder->isValid())
        return 0;
    bool ok = false;
    const double d = folder->toDouble(&ok);
    return ok && d > 0 && d < 32768 ? int(d) : 0;
}

} // namespace

// Returns a new collection in every case, empty when there is no text to search for or the filter
// cannot be parsed. The caller's suche is changed: "ber*" comes back as "Ber".
QObject* OutlookContact::search(Kind kind, QString* suche, const QVariant* folder)
{
    auto* result = new ComCollection;
    if (!suche)
        return result;
    // The same field name serves the filter and the prefix test, so both look at the same value.
    const char* field = kind == Kind::Name      ? "LastName"
                        : kind == Kind::Company ? "CompanyName"
                        : kind == Kind::City    ? "BusinessAddressCity"
                        : kind == Kind::Zip     ? "BusinessAddressPostalCode"
                                                : "BusinessTelephoneNumber";
    const QString fieldName = QString::fromLatin1(field);
    const QString filter = kontaktor::make_Restrict_Filter(u'[' + fieldName + u']', *suche);
    if (filter.isEmpty())
        return result;
    const std::optional<ItemRestriction> restriction = ItemRestriction::parse(filter);
    if (!restriction)
        return result;
    // Taken only after the filter was made, because the prefix test needs the normalised text. As
    // a copy it also stays the same while events run in the loop.
    const QString text = *suche;
    // The folder's contacts are this call's own copy: a nested call made while
    // events run changes nothing it holds.
    const ContactFolderRead read = ContactFolders(root(), kontaktor::TraceSkippedFile, &m_files).read(folderIndex(folder));
    for (const ContactItem& item : read.items) {
        if (!restriction->admits(item))
            continue;
        // The range is wider than the prefix: for "Ber" it reaches up to "C" and lets "Bonn"
        // through, which is dropped here. A field without a value counts as empty and cannot
        // match, as text is not empty.
        if (!ContactField(item, fieldName).value_or(QString()).startsWith(text, Qt::CaseSensitive))
            continue;
        const QString office = kontaktor::clean_Phone(item.BusinessTelephoneNumber);
        const QString home = kontaktor::clean_Phone(item.HomeTelephoneNumber);
        const QString mobile = kontaktor::clean_Phone(item.MobileTelephoneNumber);
        // Runs once for each match, before its record is created.
        m_pump.pump();
        auto* record = new kuvContact;
        // Records of the other searches leave the folder name unset; likewise only the name search
        // fills postal code and street below.
        if (kind == Kind::Company)
            record->m_FolderName = item.FolderName;
        record->m_FirstName = item.FirstName;
        record->m_LastName = item.LastName;
        record->m_CompanyCity = item.BusinessAddressCity;
        record->m_CompanyName = item.CompanyName;
        record->m_Phone_office = office;
        record->m_Phone_private = home;
        record->m_Phone_mobile = mobile;
        record->m_Email = item.Email1Address;
        if (kind == Kind::Name) {
            record->m_BusinessAddressPostalCode = item.MailingAddressPostalCode;
            record->m_BusinessAddressStreet = item.BusinessAddressStreet;
        }
        result->Add(QVariant::fromValue<QObject*>(record));
    }
    return result;
}

// Takes the first fitting contact in the order the folder was read, or none. LastName receives the
// normalised text even when nothing is found, so a caller that searches again must restore it
// first.
std::optional<ContactItem> OutlookContact::choose(bool exactLastName, QVariant* LastName, const QVariant* folder,
                                                  const QVariant* FirstName, const QVariant* CompanyName)
{
    if (!LastName)
        return std::nullopt;
    QString last = LastName->toString();
    if (last.isEmpty())
        return std::nullopt;
    const QString first = FirstName ? FirstName->toString() : QString();
    const QString company = CompanyName ? CompanyName->toString() : QString();
    // Without first name and company the first contact with a fitting last name is taken; with
    // either, the last name alone is not enough.
    const bool selective = !first.isEmpty() || !company.isEmpty();
    const QString filter = kontaktor::make_Restrict_Filter(QStringLiteral("[LastName]"), last);
    *LastName = last;
    const std::optional<ItemRestriction> restriction = ItemRestriction::parse(filter);
    if (!restriction)
        return std::nullopt;
    const ContactFolderRead read = ContactFolders(root(), kontaktor::TraceSkippedFile, &m_files).read(folderIndex(folder));
    for (const ContactItem& item : read.items) {
        if (!restriction->admits(item))
            continue;
        // For "Ber" the exact test takes "BER" but not "Berg"; the prefix test takes "Berg" but
        // not "BERG".
        const bool candidate = exactLastName ? item.LastName.compare(last, Qt::CaseInsensitive) == 0
                                             : item.LastName.startsWith(last, Qt::CaseSensitive);
        if (!candidate)
            continue;
        // The opened contact must have exactly that first name; the address block's
        // first name need only begin with it.
        if (!first.isEmpty()
            && (exactLastName ? item.FirstName.compare(first, Qt::CaseInsensitive) == 0
                              : item.FirstName.startsWith(first, Qt::CaseInsensitive)))
            return item;
        // First name and company are alternatives: a contact whose first name differs is still
        // chosen when its company begins with the given text.
        if (!company.isEmpty() && item.CompanyName.startsWith(company, Qt::CaseInsensitive))
            return item;
        if (!selective)
            return item;
    }
    return std::nullopt;
}
