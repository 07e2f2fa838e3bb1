/*
 * Builds the console as one object graph and ties its parts together. The constructor makes the
 * parts in the order the class declares them, hands some early ones a reference to the main window
 * that is built later, and closes the remaining cycles through hooks at the end. Control then
 * enters by show(), and menu clicks travel from the window back into the command object.
 */
#include "console/app/Console.h"

#include "console/app/ContextSupportFacts.h"
#include "console/core/ConsoleCore.h"

namespace pultora {

// m_phoneBook, m_context and m_panels receive m_window before its constructor has run, so they may
// keep the reference but must not call it while they are being built. A directory given in the
// options replaces only m_directory; the LDAP hooks still go to m_phoneBook.
Console::Console(ConsoleCore& core, const ConsoleOptions& options)
    : m_core(core),
      m_registry(core.paths().App_Path),
      m_controls(core.paths().App_Path),
      m_phoneBook(core, m_registry, m_window),
      m_directory(options.directory ? *options.directory : m_phoneBook.own()),
      m_context(core, m_registry, m_window, m_directory),
      m_blf(core, m_context.intake.blf, m_registry),
      m_portList(core, m_registry, m_context.comm.state.PortTable, m_importCopyMode),
      m_blfKeys(core, m_blf, m_portList),
      m_blfActions(core, m_blf, m_context.linkCommands, m_blfEdit),
      m_panels(core, m_context.comm, m_registry, m_blf, m_portList, m_window,
               [this] {
                   m_phoneBook.own().clearBookLastSql();
                   m_phoneBook.search().Show_Firma_Details(-1);
               }),
      m_service(core, [this] { return LinkSupportFacts(m_context); }, m_contacts),
      m_setup(core, setupParts()),
      m_window(core, windowParts(options)),
      m_commands(core, m_window, m_context.linkCommands, m_blfEdit, m_importCopyMode,
                 CommandSeams{m_blfKeys, m_portList, m_service, m_phoneBook, m_setup, m_processes}),
      m_mainPanels(m_window, core, m_context.comm),
      m_ldapScreen(m_window),
      m_ldap(core, m_ldapScreen),
      m_searchLdap(m_phoneBook.search().ldap, &m_ldap),
      m_ownLdap(m_phoneBook.own().ldap, &m_ldap),
      m_intakeWindow(m_context.intake.hooks.window, &m_window),
      m_intakeStatusList(m_context.intake.hooks.statusList, &m_window),
      m_blfPainter(m_context.intake.hooks.blfPainter, &m_blf),
      m_callsWindow(m_context.calls.window, &m_window),
      m_callsGeometry(m_context.calls.MainGeometry,
                      [this]() -> std::optional<TwipsRect> { return m_window.MainGeometry(); }),
      m_blfMain(m_blf.mainWindow, &m_window),
      m_blfKeyActions(m_blf.keyActions, &m_blfActions)
{
    m_phoneBook.placeContactControl();
}

Console::~Console() = default;

// Called while m_setup is built, before m_window exists. The lambdas reach m_blf and m_phoneBook
// only when they run; both are built before m_setup and outlive it.
SetupParts Console::setupParts()
{
    SetupParts setup;
    setup.listRows = [this] { return m_blf.ListRows(); };
    setup.clearResultList = [this] { m_phoneBook.ClearResults(); };
    setup.setBlfBold = [this] { m_blf.Set_BLF_Bold(); };
    setup.importCsv = [this](const QString& path) { m_phoneBook.own().csvImport().Import_CsvToBook(path); };
    return setup;
}

MainWindowParts Console::windowParts(const ConsoleOptions& options)
{
    MainWindowParts parts(m_context, m_directory, m_panels, m_context.calls);
    parts.workArea = options.workArea;
    parts.controls = options.controls ? options.controls : m_controls.factory();
    // m_commands is built after m_window and destroyed before it, so no menu click may be
    // dispatched from the window's constructor or destructor.
    parts.dispatch = [this](ui::MenuItem& item) { m_commands.MenuBar1_ItemClick(item); };
    return parts;
}

void Console::show() { m_window.Form_Load(); }

} // namespace pultora
