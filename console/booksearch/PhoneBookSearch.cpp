#include "console/booksearch/PhoneBookSearch.h"

#include "console/booksearch/EntryEditor.h"
#include "console/booksearch/SearchWindow.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/phonebook/ContactPhoneBook.h"
#include "console/phonebook/OwnPhoneBook.h"

#include <cmath>

namespace pultora {
namespace {

// The question's edges lie this far inside the main window's.
constexpr double kInputOffset = 800;

} // namespace

PhoneBookSearch::PhoneBookSearch(ConsoleCore& core, OwnPhoneBook& own, ContactPhoneBook& contacts,
                                 SearchWindow& window, EntryEditor& editor)
    : m_core(core), m_own(own), m_contacts(contacts), m_window(window), m_editor(editor)
{
}

void PhoneBookSearch::Suche_Telefonbuch(int mode)
{
    m_own.setPhoneBookType(ValInt(m_core.GetSetting(setting::Sonstiges::UsedPhoneBook)));
    // Cleared before the question: a cancelled search leaves the list empty.
    m_window.ClearResults();
    InputRequest r;
    r.prompt = m_core.lese_Sprache(mode == 0 ? 1005 : 1006);
    r.title = m_window.MainCaption();
    r.left = int(std::nearbyint(m_window.MainLeft() + kInputOffset));
    r.top = int(std::nearbyint(m_window.MainTop() + kInputOffset));
    r.caption1 = m_core.Std_Text(1024);
    r.caption2 = m_core.Std_Text(1025);
    // The text stays as typed: every phone book holds letters Windows-1252 has not.
    const QString text = m_core.prompter().Show_InputText(r);
    if (text.isEmpty())
        return;
    m_window.ShowResultList();
    m_window.SetMainBusyPointer(true);
    switch (m_own.PhoneBookType()) {
    case 0:
        if (mode == 0)
            m_contacts.suche_Name(text);
        else
            m_contacts.suche_firma(text);
        m_window.SetMainBusyPointer(false);
        break;
    case 1:
        m_core.prompter().MsgBox("Error: Lotus Notes not found", Msg::OkOnly | Msg::Critical, m_core.App_Title());
        m_window.SetMainBusyPointer(false);
        break;
    case 2:
        // The directory search ends later and puts the pointer back itself.
        if (ldap)
            ldap->suche_Ldap(text, mode);
        else
            m_window.SetMainBusyPointer(false);
        break;
    case 3:
        m_own.dao_Suche_intern_Book(mode == 0 ? BookQuery::byName(text) : BookQuery::byCompany(text));
        m_window.SetMainBusyPointer(false);
        break;
    default:
        // Nothing is searched; the pointer must not stay an hourglass.
        m_window.SetMainBusyPointer(false);
        break;
    }
}

void PhoneBookSearch::Show_Book_Details()
{
    const ResultRow row = m_window.SelectedResultRow();
    if (row.source == u"O") {
        m_contacts.Show_contact(row.reference, ValInt(row.folder.toLatin1()), row.firstName);
    } else if (row.source == u"I") {
        Show_Firma_Details(qint64(std::nearbyint(Val(row.reference.toLatin1()))));
        if (!m_own.Book_LastSql().isEmpty())
            m_own.dao_Suche_intern_Book(m_own.Book_LastSql());
    }
}

void PhoneBookSearch::Show_Firma_Details(qint64 key)
{
    m_editor.Show_Firma_Details(key);
}

} // namespace pultora
