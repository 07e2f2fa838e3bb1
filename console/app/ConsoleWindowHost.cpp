#include "console/app/ConsoleWindowHost.h"

#include "console/app/LdapResultScreen.h"
#include "console/app/PhoneBookScreens.h"
#include "console/blf/BlfCompanions.h"
#include "console/blf/BlfKeyActions.h"
#include "console/blf/BlfKeyEditing.h"
#include "console/blf/BlfPages.h"
#include "console/blf/BlfPortList.h"
#include "console/core/ConsoleCore.h"
#include "console/directory/LdapSearch.h"
#include "console/service/ContextSupportFacts.h"
#include "console/service/FolderContactFinder.h"
#include "console/service/ServiceCommands.h"
#include "console/setup/SetupDialog.h"
#include "console/toolbar/OperatorPanels.h"
#include "console/window/ConsoleContext.h"
#include "console/window/MainWindowHost.h"

namespace pultora {

ConsoleWindowHost::ConsoleWindowHost(ConsoleCore& core, MainWindowParts parts)
    : m_core(core), m_parts(std::move(parts))
{
}

ConsoleWindowHost::~ConsoleWindowHost()
{
    // A directory search still running ends before the window goes.
    m_ldap.reset();
    // The window goes first; then nothing may paint on it.
    m_host.reset();
    if (m_context)
        m_context->intake.hooks.blfPainter = nullptr;
    m_setup.reset();
    m_panels.reset();
    m_companions.reset();
    m_blfActions.reset();
    m_blfKeys.reset();
    m_service.reset();
    m_contacts.reset();
    m_portList.reset();
    m_blf.reset();
    m_phoneBook.reset();
    m_ldapScreen.reset();
    m_context.reset();
}

void ConsoleWindowHost::Show_Main()
{
    if (!m_host) {
        m_context = std::make_unique<ConsoleContext>(m_core);
        MainWindowParts parts = m_context->parts();
        m_blf = std::make_unique<BlfPages>(m_core, m_context->intake.blf, m_context->registry);
        m_companions = std::make_unique<BlfCompanions>(m_core, *m_blf);
        m_portList = std::make_unique<BlfPortList>(m_core, m_context->registry, m_context->comm.state.PortTable,
                                                   m_context->ImportCopyMode);
        m_companions->setPortList(m_portList.get());
        m_blfKeys = std::make_unique<BlfKeyEditing>(m_core, *m_blf, *m_portList);
        m_blfActions = std::make_unique<BlfKeyActions>(m_core, *m_blf, m_context->linkCommands, m_context->blfEdit);
        m_blf->setKeyActions(m_blfActions.get());
        if (!m_context->seams.blf)
            m_context->seams.blf = m_blfKeys.get();
        m_contacts = std::make_unique<FolderContactFinder>();
        ConsoleContext* context = m_context.get();
        m_service = std::make_unique<ServiceCommands>(m_core, [context] { return LinkSupportFacts(*context); }, *m_contacts);
        if (!m_context->seams.service)
            m_context->seams.service = m_service.get();
        m_phoneBook = std::make_unique<PhoneBookScreens>(m_core, &m_context->registry);
        if (!m_context->seams.phoneBook)
            m_context->seams.phoneBook = m_phoneBook.get();
        m_ldapScreen = std::make_unique<LdapResultScreen>();
        m_ldap = std::make_unique<LdapSearch>(m_core, *m_ldapScreen);
        m_phoneBook->search().ldap = m_ldap.get();
        m_phoneBook->own().ldap = m_ldap.get();
        parts.directory = m_parts.directory ? m_parts.directory : &m_phoneBook->own();
        SetupParts setup;
        setup.listRows = [this] { return m_blf->ListRows(); };
        setup.clearResultList = [this] { m_phoneBook->ClearResults(); };
        setup.setBlfBold = [this] { m_blf->Set_BLF_Bold(); };
        setup.importCsv = [this](const QString& path) { m_phoneBook->own().csvImport().Import_CsvToBook(path); };
        m_setup = std::make_unique<SetupDialog>(m_core, std::move(setup));
        if (!m_context->seams.settings)
            m_context->seams.settings = m_setup.get();
        if (!m_context->seams.portList)
            m_context->seams.portList = m_portList.get();
        m_panels = std::make_unique<OperatorPanels>(m_core, m_context->comm, m_context->registry, *m_companions);
        m_panels->openWholeBook = [this] {
            m_phoneBook->own().clearBookLastSql();
            m_phoneBook->search().Show_Firma_Details(-1);
        };
        parts.companions = m_parts.companions ? m_parts.companions : m_panels.get();
        parts.workArea = m_parts.workArea;
        parts.controls = m_parts.controls;
        if (m_parts.dispatch)
            parts.dispatch = m_parts.dispatch;
        const auto attachLink = parts.attach;
        parts.attach = [this, attachLink](frm_main& w) {
            if (attachLink)
                attachLink(w);
            m_companions->attach(w);
            m_phoneBook->attach(w);
            m_panels->attach(w);
            m_ldapScreen->attach(w);
            m_context->intake.hooks.blfPainter = m_blf.get();
        };
        m_host = std::make_unique<MainWindowHost>(m_core, parts);
    }
    m_host->Show_Main();
}

void ConsoleWindowHost::Raise_Main()
{
    if (m_host)
        m_host->Raise_Main();
}

frm_main* ConsoleWindowHost::window() const { return m_host ? m_host->window() : nullptr; }

} // namespace pultora
