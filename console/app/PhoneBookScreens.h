#pragma once
// The phone books on the main window: the own phone book listing into its
// result list, the search over the phone book in use and the entry details
// behind the window's menu commands. It lives above both the main window and
// the phone books, so neither has to know the other.
#include "console/bookeditor/BookEditorWindow.h"
#include "console/booksearch/PhoneBookSearch.h"
#include "console/booksearch/SearchWindow.h"
#include "console/contacts/ContactBook.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "console/commands/PhoneBookCommands.h"

class ComRegistry;

namespace pultora {

class ConsoleCore;
class frm_main;

class PhoneBookScreens : public PhoneBookCommands, public SearchWindow {
public:
    // window: the main window whose lists and pointer the phone books use,
    // made after this and gone before it; only the operator's commands reach it.
    PhoneBookScreens(ConsoleCore& core, ComRegistry& registry, frm_main& window);

    // Places the contact control OutlookContact1 on the main window, hidden,
    // once the window is made.
    void placeContactControl();

    OwnPhoneBook& own() { return m_own; }
    PhoneBookSearch& search() { return m_search; }
    BookEditorWindow& editor() { return m_editor; }

    // --- PhoneBookCommands
    void Suche_Telefonbuch(int16_t field) override { m_search.Suche_Telefonbuch(field); }
    void Show_Book_Details() override { m_search.Show_Book_Details(); }

    // --- SearchWindow
    void ClearResults() override;
    void AddResultRow(const QString& row) override;
    void SetAppBusyPointer(bool busy) override;
    QByteArray MainCaption() const override;
    double MainLeft() const override;
    double MainTop() const override;
    void ShowResultList() override;
    void SetMainBusyPointer(bool busy) override;
    QString SelectedResultRow() const override;
    QWidget* EditorOwner() override;
    double WorkAreaWidth() const override;

private:
    frm_main& m_window;
    ComRegistry& m_registry;
    OwnPhoneBook m_own;
    ContactBook m_contacts;
    BookEditorWindow m_editor;
    PhoneBookSearch m_search;
};

} // namespace pultora
