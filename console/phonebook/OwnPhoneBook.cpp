/*
 * Connects the main window and the configured settings to the phone-book file. At start the stored
 * book type is applied, and type 3 lists the whole book. A listing and a number lookup each open
 * their own connection for the length of the call, and database errors end here as a message box
 * or a shortened list instead of reaching the caller.
 */
#include "console/phonebook/OwnPhoneBook.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/phonebook/BookSearch.h"
#include "console/phonebook/ContactPhoneBook.h"
#include "console/phonebook/PhoneBookDatabase.h"
#include "console/phonebook/ResultListView.h"

namespace pultora {

OwnPhoneBook::OwnPhoneBook(ConsoleCore& core, ResultListView& view) : m_core(core), m_view(view), m_import(core) {}

void OwnPhoneBook::ResetDirectorySearch()
{
    if (ldap)
        ldap->StopSearch();
}

void OwnPhoneBook::reportError(const QByteArray& description)
{
    m_core.prompter().MsgBox(m_core.Std_Text(92034) + description, Msg::OkOnly, m_core.App_Title());
}

void OwnPhoneBook::Check_PhoneBook()
{
    setPhoneBookType(ValInt(m_core.GetSetting(setting::Sonstiges::UsedPhoneBook)));
    if (PhoneBookType() == 3)
        dao_Suche_intern_Book(BookQuery::all());
}

void OwnPhoneBook::dao_Suche_intern_Book(const BookQuery& query)
{
    m_view.SetAppBusyPointer(true);
    // Kept before the database is opened, so Book_LastSql() also returns a query whose listing
    // failed.
    m_lastQuery = query;
    m_view.ClearResults();
    int rows = 0;
    try {
        PhoneBookDatabase db(m_core.paths().File_Database);
        std::unique_ptr<DbStatement> st = PrepareListing(db, query);
        while (st->step()) {
            QString row;
            for (int c = ColName; c <= ColEmail; ++c)
                row += st->string(c) + u'\t';
            row += QString::number(st->int64(ColKey)) + QStringLiteral("\tI\t");
            m_view.AddResultRow(row);
            // Tested after the row is added: the 501st row makes the count exceed 500 and ends the
            // loop, so 501 rows are shown.
            if (++rows > kRowLimit)
                break;
        }
    } catch (const DbError& e) {
        // Once rows are listed a failure ends the listing quietly; before, the operator hears of it.
        if (rows == 0) {
            // The normal pointer returns before the message box opens, since the box waits for the
            // operator.
            m_view.SetAppBusyPointer(false);
            reportError(e.description());
            return;
        }
    }
    m_view.SetAppBusyPointer(false);
}

bool OwnPhoneBook::Dao_findPhoneNumber(const QByteArray& number)
{
    // A caller without a number would match every entry with an empty number field.
    if (number.isEmpty())
        return false;
    try {
        PhoneBookDatabase db(m_core.paths().File_Database);
        return FindVipNumber(db, number);
    } catch (const DbError& e) {
        reportError(e.description());
        return false;
    }
}

} // namespace pultora
