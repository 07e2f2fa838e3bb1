/*
 * Searches the contact folders for the first card that CardMatches() accepts. A search asks the
 * root function for the folder, reads that folder and then its subfolders one at a time, and stops
 * at the first hit, so later folders are not read. The result keeps three outcomes apart: a card,
 * no card, or an error number with its text.
 */
#include "console/service/FolderContactFinder.h"

#include "platform/contacts/ContactFolders.h"

namespace pultora {

namespace {

ContactCard cardOf(const contacts::ContactItem& item)
{
    return {item.LastName, item.FormattedName, item.Emails, item.CalendarUri, item.FreeBusyUrl};
}

std::optional<ContactCard> firstMatch(const contacts::ContactFolderRead& read, const QString& lookup, LookupBy by)
{
    for (const contacts::ContactItem& item : read.items) {
        ContactCard card = cardOf(item);
        if (CardMatches(card, lookup, by))
            return card;
    }
    return std::nullopt;
}

} // namespace

FolderContactFinder::FolderContactFinder(Root root) : m_root(std::move(root))
{
    // Calling an empty std::function throws, so findPerson() relies on m_root being filled here.
    if (!m_root)
        m_root = [] { return contacts::ContactFolders::DefaultFolder(); };
}

ContactSearch FolderContactFinder::findPerson(const QString& lookup, LookupBy by)
{
    ContactSearch result;
    // Nothing can match an empty lookup: the folders are not read for it.
    if (lookup.trimmed().isEmpty())
        return result;
    // Damaged files are skipped here as in the phone book, which reports them.
    const contacts::ContactFolders folders(m_root());
    if (!folders.reachable()) {
        result.errorNumber = FolderUnreadable;
        result.error = QStringLiteral("the contact folder cannot be read: ") + folders.root();
        return result;
    }
    // The assignment is also the test: the optional is true when a card was found.
    if ((result.card = firstMatch(folders.read(0), lookup, by)))
        return result;
    const qsizetype subfolders = folders.subfolders().size();
    // Index 0 is the folder itself, so the count is included: with two subfolders, 1 and 2 are
    // read.
    for (int n = 1; n <= subfolders; ++n)
        if ((result.card = firstMatch(folders.read(n), lookup, by)))
            break;
    return result;
}

} // namespace pultora
