#pragma once
// The console's link side: the attendant protocol, the IP CTI link with its
// life cycle, the message intake, the console-server link and the call
// control. Made before the main window, which it reaches only once it runs;
// the phone book in use answers the intake's VIP test directly.
#include "console/calls/CallControl.h"
#include "console/core/WindowServices.h"
#include "console/intake/Intake.h"
#include "console/intake/SetupTimers.h"
#include "console/links/CoreIpLinkHost.h"
#include "console/links/LinkLifeHost.h"
#include "console/links/Modul_Brontal_IP.h"
#include "console/links/SerialSoftphoneLinks.h"
#include "console/links/SystemInterface.h"
#include "console/protocol/Comm.h"
#include "console/protocol/CoreLinkServices.h"
#include "console/protocol/OperatorView.h"
#include "console/server/ConsoleServerLink.h"
#include "console/commands/CommLinkCommands.h"
#include "platform/ui/WindowAttention.h"

#include <functional>

class ComRegistry;

namespace pultora {

class ConsoleCore;
class frm_main;

// The main window as the protocol and the IP link show on it. The link side
// is made before the window: this only calls it once the console runs.
class WindowView : public OperatorView {
public:
    explicit WindowView(frm_main& window) : m_window(window) {}
    void SetStatusB(const QByteArray& text) override;
    void SetLmPic(int index, bool visible) override;
    void SetBusyPointer(bool busy) override;
    QByteArray MainTitle() const override;
    void SetMenuCaption(const QByteArray& key, const QByteArray& caption) override;
    std::optional<TwipsRect> ToolbarGeometry() const override;

private:
    frm_main& m_window;
};

class ConsoleContext : public LinkLifecycle, public LinkLifeHost {
public:
    // window: the main window, made after this and gone before it.
    // registry: the program folder's components (the softphone).
    // directory: the phone book in use, for the intake's VIP test.
    ConsoleContext(ConsoleCore& core, ComRegistry& registry, frm_main& window, DirectoryServices& directory);
    ~ConsoleContext() override;

    // LinkLifecycle
    void Load_Portlist() override { intake.Load_Portlist(); }
    void Save_Portlist() override { intake.Save_Portlist(); }
    bool PortTableReceived() const override { return comm.state.PortTableReceived; }
    void setPortTableReceived(bool r) override { comm.state.PortTableReceived = r; }
    void Make_Attendant_Status(int state) override { intake.Make_Attendant_Status(int16_t(state)); }
    void check_attendant_server(int mode) override { server.check_attendant_server(mode); }
    void init_systemInterface() override { life.init_systemInterface(); }
    void CloseInterface() override { life.CloseInterface(); }
    int InterfaceType() const override { return comm.state.InterfaceType; }
    void setInterfaceType(int type) override { comm.state.InterfaceType = type; }

    // LinkLifeHost
    void SetDisplayLine(int line, const QByteArray& text) override;
    void SetFrame1BackColor(quint32 oleColour) override;
    void FlashMainWindow() override;
    void init_ipClient() override { links.init_ipClient(); }
    void ReleaseSoftphone() override { links.ReleaseSoftphone(); }

    ConsoleCore& core;
    CoreLinkServices services;
    CoreIpLinkHost ipHost;
    WindowView view;
    Comm comm;
    BrontalIpLink ip;
    Intake intake;
    SystemInterface life;
    QTimerSetupTimers timers;
    ConsoleServerLink server;
    CallControl calls;
    // The serial CTI and softphone links (the softphone component from the program folder).
    SerialSoftphoneLinks links;
    // The menu commands' telephone-system side.
    CommLinkCommands linkCommands;
    // Sets or clears the main window's attention state in the window system.
    std::function<void(QWidget* window, bool on)> setWindowAttention = ui::setWindowAttention;

private:
    frm_main& m_window;
    bool m_flash = false;
};

} // namespace pultora
