#pragma once
// What the main window's life cycle asks of the link and the directories.
// Each operation's owner implements it; the defaults are the least that a
// console without that part needs, so the window runs before they are built.
#include <QByteArray>
#include <QtGlobal>

namespace pultora {

// Link start and end, the port table file, the console state, the console server.
class LinkLifecycle {
public:
    virtual ~LinkLifecycle() = default;
    virtual void Load_Portlist() {}
    virtual void Save_Portlist() {}
    virtual bool PortTableReceived() const { return m_portTableReceived; }
    virtual void setPortTableReceived(bool received) { m_portTableReceived = received; }
    virtual void Make_Attendant_Status(int state) { Q_UNUSED(state); }
    virtual void check_attendant_server(int mode) { Q_UNUSED(mode); }
    virtual void init_systemInterface() {}
    virtual void CloseInterface() {}
    virtual int InterfaceType() const { return m_interfaceType; }
    virtual void setInterfaceType(int type) { m_interfaceType = type; }

private:
    bool m_portTableReceived = false;
    int m_interfaceType = 0;
};

// The phone books and the directory search.
class DirectoryServices {
public:
    virtual ~DirectoryServices() = default;
    // Reads the phone book in use and, for the own database, fills the result list.
    virtual void Check_PhoneBook() {}
    virtual int PhoneBookType() const { return m_phoneBookType; }
    virtual void setPhoneBookType(int type) { m_phoneBookType = type; }
    // Resets the directory search (its action back to 0) at shut-down.
    virtual void ResetDirectorySearch() {}
    // The VIP test of a caller's number in the own phone book (Dao_findPhoneNumber).
    virtual bool Dao_findPhoneNumber(const QByteArray& number)
    {
        Q_UNUSED(number);
        return false;
    }

private:
    int m_phoneBookType = 3;
};

} // namespace pultora
