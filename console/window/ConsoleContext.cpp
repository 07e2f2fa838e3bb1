/*
 * Joins the link side of the console to one main window. The constructor builds the parts and
 * hooks their callbacks together, so that messages from the IP link and from the system interface
 * both end in the intake's dispatcher. The window comes later: parts() hands out a callback to
 * attach(), which fills in the pointers that are null until then. Display calls that arrive while
 * there is no window are dropped.
 */
#include "console/window/ConsoleContext.h"

#include "console/core/ConsoleCore.h"

#include <QDateTime>

namespace pultora {

// Members are built in the order the header declares them, whatever the order of this list. view
// stands before ip, and comm before intake, life, server and calls, so what is passed on here is
// already built.
ConsoleContext::ConsoleContext(ConsoleCore& core)
    : core(core),
      services(core, core.kuvSoft()),
      ipHost(core),
      comm(services),
      ip(services, &view, ipHost),
      intake(comm, {core.paths().File_PortCfg, core.paths().File_NetState, core.paths().File_Statistic,
                    [] { return QDateTime::currentDateTime(); }}),
      life(comm, ip, *this, core.paths().File_PortCfg),
      timers(life.T_ATTP_Setup(), life.T_Finisch()),
      server(comm),
      calls(comm, core.Keycodes()),
      registry(core.paths().App_Path),
      links(core, comm, life, registry),
      linkCommands(comm, intake.ports)
{
    comm.view = &view;
    intake.hooks.timers = &timers;
    intake.hooks.prompter = &core.prompter();
    intake.hooks.icons = &core.callIcons();
    server.Show_BLF_Status = [this](const QByteArray& number, int16_t state) {
        intake.blf.Show_BLF_Status(number, state, 0, 1);
    };
    calls.Remove_Bar_Entry = [this](const QByteArray& key, int group) {
        return intake.callBar.Remove_Bar_Entry(key, group);
    };
    QObject::connect(&ip, &BrontalIpLink::attendantMessage,
                     [this](const QByteArray& m) { intake.dispatch.OnBrontalIpTarnel(m); });
    QObject::connect(&life, &SystemInterface::linkMessage,
                     [this](LinkKind link, const QByteArray& m) { intake.dispatch.OnLinkMessage(link, m); });
}

ConsoleContext::~ConsoleContext()
{
    // The commands were made with a reference to the window, so they go before the pointers to it
    // are cleared.
    commands.reset();
    comm.view = nullptr;
    view.target = nullptr;
    intake.hooks.window = nullptr;
    intake.hooks.statusList = nullptr;
}

MainWindowParts ConsoleContext::parts()
{
    MainWindowParts p;
    p.link = this;
    p.callControl = &calls;
    // Both callbacks hold this, so the context must outlive their use. Until attach() has made the
    // commands, a menu click does nothing.
    p.attach = [this](frm_main& w) { attach(w); };
    p.dispatch = [this](ui::MenuItem& item) {
        if (commands)
            commands->MenuBar1_ItemClick(item);
    };
    return p;
}

void ConsoleContext::attach(frm_main& window)
{
    m_window = &window;
    view.target = &window;
    intake.hooks.window = &window;
    intake.hooks.statusList = &window;
    // m_window is a QPointer and turns null when the window is destroyed; these two lookups then
    // answer 0 and false.
    intake.hooks.PhoneBookType = [this] { return m_window ? m_window->directory().PhoneBookType() : 0; };
    intake.hooks.Dao_findPhoneNumber = [this](const QByteArray& number) {
        return m_window && m_window->directory().Dao_findPhoneNumber(number);
    };
    commands = std::make_unique<WindowCommands>(core, window, linkCommands, blfEdit, ImportCopyMode, seams);
}

void ConsoleContext::SetDisplayLine(int line, const QByteArray& text)
{
    if (m_window)
        m_window->setDisplayLine(line, text);
}

void ConsoleContext::SetFrame1BackColor(quint32 oleColour)
{
    if (m_window)
        m_window->setDisplayFrameColor(oleColour);
}

void ConsoleContext::FlashMainWindow()
{
    if (!m_window)
        return;
    // Every tick inverts the state, so the window manager's mark blinks.
    m_flash = !m_flash;
    if (setWindowAttention)
        setWindowAttention(m_window, m_flash);
}

} // namespace pultora
