#pragma once
// The console as the program runs it, built in one place: each part is made
// with the neighbours it calls, in the order of the members below, and goes
// in the reverse order. The main window sits in the middle: the parts above
// it are what its life cycle calls (they reach the window only once it runs
// and outlast it), the parts below it are made on it and go before it.
//
// One rule for the wiring: what exists before a part is a constructor
// argument of it; a part that can only be reached once a later one exists has
// a hook for it, and the hook is set by a HookedTo member at the end of this
// list, which empties it again before any part goes.
#include "console/app/ConsoleContext.h"
#include "console/app/HookedTo.h"
#include "console/app/LdapResultScreen.h"
#include "console/app/PhoneBookScreens.h"
#include "console/blf/BlfKeyActions.h"
#include "console/blf/BlfKeyEditing.h"
#include "console/blf/BlfPages.h"
#include "console/blf/BlfPortList.h"
#include "console/ldap/LdapSearch.h"
#include "console/service/FolderContactFinder.h"
#include "console/service/ServiceCommands.h"
#include "console/setup/SetupDialog.h"
#include "console/toolbar/MainPanels.h"
#include "console/toolbar/OperatorPanels.h"
#include "console/window/BlfEditContext.h"
#include "console/window/ComControls.h"
#include "console/commands/WindowCommands.h"
#include "console/window/frm_main.h"
#include "platform/com/ComRegistry.h"
#include "platform/contacts/QProcessStarter.h"

#include <QRect>
#include <functional>

namespace pultora {

class ConsoleCore;

// What a test may give instead of the program's own.
struct ConsoleOptions {
    ControlFactory controls;                 // null: the control libraries of the program folder
    std::function<QRect()> workArea;         // null: the primary screen's work area
    DirectoryServices* directory = nullptr;  // null: the own phone book and the directory search
};

class Console {
public:
    Console(ConsoleCore& core, const ConsoleOptions& options);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Runs the main window's load, which shows it.
    void show();

    ConsoleContext& context() { return m_context; }
    frm_main& window() { return m_window; }
    BlfPages& blfPages() { return m_blf; }
    PhoneBookScreens& phoneBook() { return m_phoneBook; }
    OperatorPanels& panels() { return m_panels; }
    ServiceCommands& service() { return m_service; }
    WindowCommands& commands() { return m_commands; }

private:
    SetupParts setupParts();
    MainWindowParts windowParts(const ConsoleOptions& options);

    ConsoleCore& m_core;
    // The program folder's libraries: every control and component made from
    // them goes before them.
    ComRegistry m_registry;
    ComControls m_controls;
    // The key last right-clicked on a BLF page, and whether the next paste takes
    // the lines chosen in the port-list window (outlives that window).
    BlfEditContext m_blfEdit;
    bool m_importCopyMode = false;

    PhoneBookScreens m_phoneBook;
    DirectoryServices& m_directory;
    ConsoleContext m_context;
    BlfPages m_blf;
    BlfPortList m_portList;
    BlfKeyEditing m_blfKeys;
    BlfKeyActions m_blfActions;
    OperatorPanels m_panels;
    FolderContactFinder m_contacts;
    ServiceCommands m_service;
    SetupDialog m_setup;
    contacts::QProcessStarter m_processes;

    frm_main m_window;

    WindowCommands m_commands;
    MainPanels m_mainPanels;
    // A directory search still running ends before the window goes.
    LdapResultScreen m_ldapScreen;
    LdapSearch m_ldap;

    // The late wiring, emptied first at tear-down.
    HookedTo<LdapPhoneBook*> m_searchLdap;
    HookedTo<LdapPhoneBook*> m_ownLdap;
    // The intake shows on the window and paints the BLF pages while both are there.
    HookedTo<ConsoleWindow*> m_intakeWindow;
    HookedTo<StatusListView*> m_intakeStatusList;
    HookedTo<BlfPainter*> m_blfPainter;
    // The call control answers from the window's call bar and opens its dial dialog over the window.
    HookedTo<ConsoleWindow*> m_callsWindow;
    HookedTo<decltype(CallControl::MainGeometry)> m_callsGeometry;
    // The BLF pages pass their keys to the window and their clicks to the key actions.
    HookedTo<QPointer<frm_main>> m_blfMain;
    HookedTo<BlfKeyActions*> m_blfKeyActions;
};

} // namespace pultora
