#pragma once
// The console's own phone book as the main window uses it: the listing at
// start, the searches that fill the result list, the VIP test of a caller,
// and the one CSV import of the console. Every operation opens the file at
// File_Database and closes it again.
#include "console/core/WindowServices.h"
#include "console/phonebook/BookQuery.h"
#include "console/phonebook/CsvImport.h"

#include <QByteArray>

namespace pultora {

class ConsoleCore;
class LdapPhoneBook;
class ResultListView;

class OwnPhoneBook : public DirectoryServices {
public:
    // At most this many rows and one more fill the result list.
    static constexpr int kRowLimit = 500;

    OwnPhoneBook(ConsoleCore& core, ResultListView& view);

    void Check_PhoneBook() override;
    bool Dao_findPhoneNumber(const QByteArray& number) override;
    // Stops the directory search, when there is one, at shut-down.
    void ResetDirectorySearch() override;

    // The directory search; null without one.
    LdapPhoneBook* ldap = nullptr;

    // Replaces the result list's rows by the query's records.
    void dao_Suche_intern_Book(const BookQuery& query);
    const BookQuery& Book_LastSql() const { return m_lastQuery; }
    void clearBookLastSql() { m_lastQuery = BookQuery(); }

    CsvImport& csvImport() { return m_import; }

private:
    void reportError(const QByteArray& description);

    ConsoleCore& m_core;
    ResultListView& m_view;
    BookQuery m_lastQuery;
    CsvImport m_import;
};

} // namespace pultora
