#pragma once
// The console as start-up shows it: the link side (ConsoleContext), the main
// window and the BLF pages with it, all made at the first show, when start-up
// has fixed the paths. The pages paint the line states the link side reports.
#include "console/core/MainWindowSeam.h"
#include "console/window/frm_main.h"

#include <memory>

namespace pultora {

class BlfCompanions;
class BlfKeyActions;
class BlfKeyEditing;
class BlfPages;
class BlfPortList;
class ConsoleContext;
class ConsoleCore;
class ContactFinder;
class LdapResultScreen;
class LdapSearch;
class MainWindowHost;
class ServiceCommands;
class PhoneBookScreens;
class OperatorPanels;
class SetupDialog;

class ConsoleWindowHost : public MainWindowSeam {
public:
    // parts: what a test gives the window (controls, work area); the link
    // side's parts are added to it.
    explicit ConsoleWindowHost(ConsoleCore& core, MainWindowParts parts = MainWindowParts());
    ~ConsoleWindowHost() override;

    void Show_Main() override;
    void Raise_Main() override;

    // After the first Show_Main.
    ConsoleContext* context() const { return m_context.get(); }
    frm_main* window() const;
    BlfPages* blfPages() const { return m_blf.get(); }
    PhoneBookScreens* phoneBook() const { return m_phoneBook.get(); }
    OperatorPanels* panels() const { return m_panels.get(); }

private:
    ConsoleCore& m_core;
    MainWindowParts m_parts;
    std::unique_ptr<ConsoleContext> m_context;
    std::unique_ptr<BlfPages> m_blf;
    std::unique_ptr<BlfCompanions> m_companions;
    std::unique_ptr<BlfPortList> m_portList;
    std::unique_ptr<OperatorPanels> m_panels;
    std::unique_ptr<BlfKeyEditing> m_blfKeys;
    std::unique_ptr<ContactFinder> m_contacts;
    std::unique_ptr<ServiceCommands> m_service;
    std::unique_ptr<PhoneBookScreens> m_phoneBook;
    std::unique_ptr<LdapResultScreen> m_ldapScreen;
    std::unique_ptr<LdapSearch> m_ldap;
    std::unique_ptr<BlfKeyActions> m_blfActions;
    std::unique_ptr<SetupDialog> m_setup;
    std::unique_ptr<MainWindowHost> m_host;
};

} // namespace pultora
