#pragma once
// The phone-book commands of the main window: the search in the phone book
// in use (read from the settings at every search), and the entry behind a
// result row, opened in the entry editor or in the contacts program. After
// the editor closes the last own-database listing runs again.
#include <QByteArray>
#include <QtGlobal>

namespace pultora {

class ConsoleCore;
class ContactPhoneBook;
class EntryEditor;
class LdapPhoneBook;
class OwnPhoneBook;
class SearchWindow;

class PhoneBookSearch {
public:
    PhoneBookSearch(ConsoleCore& core, OwnPhoneBook& own, ContactPhoneBook& contacts, SearchWindow& window,
                    EntryEditor& editor);

    // The directory, made after the main window and gone before it: set while both are there.
    LdapPhoneBook* ldap = nullptr;

    // mode 0 by name, any other by company.
    void Suche_Telefonbuch(int mode);
    void Show_Book_Details();
    // Loads the entry with the key (a negative key: the first entry in name
    // order) into the editor and shows it; returns when it has closed.
    void Show_Firma_Details(qint64 key);

private:
    ConsoleCore& m_core;
    OwnPhoneBook& m_own;
    ContactPhoneBook& m_contacts;
    SearchWindow& m_window;
    EntryEditor& m_editor;
};

} // namespace pultora
