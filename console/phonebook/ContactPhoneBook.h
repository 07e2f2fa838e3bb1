#pragma once
// The phone books of other programs as the search and the entry details reach
// them: the desktop contacts and the LDAP directory. Each search appends its
// rows to the result list itself. The search text is the operator's, as typed.
#include <QByteArray>
#include <QString>

namespace pultora {

class ContactPhoneBook {
public:
    virtual ~ContactPhoneBook() = default;
    // Contacts whose last name, or company, begins with text.
    virtual void suche_Name(const QString& text) = 0;
    virtual void suche_firma(const QString& text) = 0;
    // Opens one contact in the contacts program; folder 0 is the contacts
    // folder itself, n its n-th subfolder.
    virtual void Show_contact(const QString& lastName, int folder, const QString& firstName) = 0;
};

class LdapPhoneBook {
public:
    virtual ~LdapPhoneBook() = default;
    // Starts a search by name (mode 0) or company and returns; the rows arrive
    // later, and the search puts the main window's pointer back when it ends.
    virtual void suche_Ldap(const QString& text, int mode) = 0;
    // At shut-down: ends a running search, so that nothing of it reaches the window.
    virtual void StopSearch() {}
};

} // namespace pultora
