/*
 * Joins the system links, the call control and the message intake, and gives them a way to the
 * main window. Messages signalled by ip and life go to the intake's dispatcher, number states from
 * the server to its BLF side, and call entries to be removed to its call bar. Output runs the
 * other way, through WindowView and the display methods, which forward to the window.
 */
#include "console/app/ConsoleContext.h"

#include "console/core/ConsoleCore.h"
#include "console/window/frm_main.h"

#include <QDateTime>

namespace pultora {

// Console makes this view before the window itself is constructed, so these forwarders may run
// only once the window exists.
void WindowView::SetStatusB(const QByteArray& text) { m_window.SetStatusB(text); }
void WindowView::SetLmPic(int index, bool visible) { m_window.SetLmPic(index, visible); }
void WindowView::SetBusyPointer(bool busy) { m_window.SetBusyPointer(busy); }
QByteArray WindowView::MainTitle() const { return m_window.MainTitle(); }
void WindowView::SetMenuCaption(const QByteArray& key, const QByteArray& caption)
{
    m_window.SetMenuCaption(key, caption);
}
std::optional<TwipsRect> WindowView::ToolbarGeometry() const { return m_window.ToolbarGeometry(); }

ConsoleContext::ConsoleContext(ConsoleCore& core, ComRegistry& registry, frm_main& window,
                               DirectoryServices& directory)
    : core(core),
      services(core, core.kuvSoft()),
      ipHost(core),
      view(window),
      comm(services),
      ip(services, &view, ipHost),
      intake(comm, {core.paths().File_PortCfg, core.paths().File_NetState, core.paths().File_Statistic,
                    [] { return QDateTime::currentDateTime(); }}),
      life(comm, ip, *this, core.paths().File_PortCfg),
      timers(life.T_ATTP_Setup(), life.T_Finisch()),
      server(comm,
             [this](const QByteArray& number, int16_t state) { intake.blf.Show_BLF_Status(number, state, 0, 1); }),
      calls(comm, core.Keycodes(),
            [this](const QByteArray& key, int group) { return intake.callBar.Remove_Bar_Entry(key, group); }),
      links(core, comm, life, registry),
      linkCommands(comm, intake.ports),
      m_window(window)
{
    comm.view = &view;
    intake.hooks.timers = &timers;
    intake.hooks.prompter = &core.prompter();
    intake.hooks.icons = &core.callIcons();
    // The directory is captured by reference and asked afresh on each call, so it must outlive
    // these hooks.
    intake.hooks.PhoneBookType = [&directory] { return directory.PhoneBookType(); };
    intake.hooks.Dao_findPhoneNumber = [&directory](const QByteArray& number) {
        return directory.Dao_findPhoneNumber(number);
    };
    // No receiver object is given, so the lambda runs directly in the thread that emits, and the
    // connection lasts until ip is destroyed. The same holds for life below.
    QObject::connect(&ip, &BrontalIpLink::attendantMessage,
                     [this](const QByteArray& m) { intake.dispatch.OnBrontalIpTarnel(m); });
    QObject::connect(&life, &SystemInterface::linkMessage,
                     [this](LinkKind link, const QByteArray& m) { intake.dispatch.OnLinkMessage(link, m); });
}

ConsoleContext::~ConsoleContext() = default;

void ConsoleContext::SetDisplayLine(int line, const QByteArray& text) { m_window.setDisplayLine(line, text); }

void ConsoleContext::SetFrame1BackColor(quint32 oleColour) { m_window.setDisplayFrameColor(oleColour); }

void ConsoleContext::FlashMainWindow()
{
    // Every tick inverts the state, so the window manager's mark blinks.
    m_flash = !m_flash;
    // The state flips even while no handler is set, so one set later starts with whichever phase
    // comes next.
    if (setWindowAttention)
        setWindowAttention(&m_window, m_flash);
}

} // namespace pultora
