#pragma once
// The console's link side as the main window runs it: the attendant protocol,
// the IP CTI link with its life cycle, the message intake, the console-server
// link and the call control, wired to one main window. Made before the
// window; its parts() go into the window, which attaches itself when made.
#include "console/window/BlfEditContext.h"
#include "console/core/WindowServices.h"
#include "console/calls/CallControl.h"
#include "console/protocol/Comm.h"
#include "console/server/ConsoleServerLink.h"
#include "console/links/CoreIpLinkHost.h"
#include "console/protocol/CoreLinkServices.h"
#include "console/intake/Intake.h"
#include "console/links/LinkLifeHost.h"
#include "console/links/Modul_Brontal_IP.h"
#include "console/links/SerialSoftphoneLinks.h"
#include "console/intake/SetupTimers.h"
#include "console/links/SystemInterface.h"
#include "console/window/CommLinkCommands.h"
#include "console/window/CommandSeams.h"
#include "console/window/WindowCommands.h"
#include "console/window/frm_main.h"
#include "platform/com/ComRegistry.h"
#include "platform/ui/WindowAttention.h"

#include <QPointer>
#include <functional>

namespace pultora {

class ConsoleCore;

// The window's view for the parts made before it: empty until it is attached.
class ViewRelay : public OperatorView {
public:
    OperatorView* target = nullptr;
    void SetStatusB(const QByteArray& t) override { if (target) target->SetStatusB(t); }
    void SetLmPic(int i, bool v) override { if (target) target->SetLmPic(i, v); }
    void SetBusyPointer(bool b) override { if (target) target->SetBusyPointer(b); }
    QByteArray MainTitle() const override { return target ? target->MainTitle() : QByteArray(); }
    void SetMenuCaption(const QByteArray& k, const QByteArray& c) override { if (target) target->SetMenuCaption(k, c); }
    std::optional<TwipsRect> ToolbarGeometry() const override
    {
        return target ? target->ToolbarGeometry() : std::nullopt;
    }
};

class ConsoleContext : public LinkLifecycle, public LinkLifeHost {
public:
    explicit ConsoleContext(ConsoleCore& core);
    ~ConsoleContext() override;

    // What the main window is made with (its link, call control and attach step).
    MainWindowParts parts();
    void attach(frm_main& window);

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
    ViewRelay view;
    Comm comm;
    BrontalIpLink ip;
    Intake intake;
    SystemInterface life;
    QTimerSetupTimers timers;
    ConsoleServerLink server;
    CallControl calls;
    // The serial CTI and softphone links (the softphone component from the program folder).
    ComRegistry registry;
    SerialSoftphoneLinks links;
    // The key last right-clicked on a BLF page, and whether the next paste takes
    // the lines chosen in the port-list window (outlives that window).
    BlfEditContext blfEdit;
    bool ImportCopyMode = false;
    // Sets or clears the main window's attention state in the window system.
    std::function<void(QWidget* window, bool on)> setWindowAttention = ui::setWindowAttention;
    // The menu commands, the result list and the feature indicators of the
    // attached window; the neighbours set here before it is made.
    CommandSeams seams;
    CommLinkCommands linkCommands;
    std::unique_ptr<WindowCommands> commands;

private:
    QPointer<frm_main> m_window;
    bool m_flash = false;
};

} // namespace pultora
