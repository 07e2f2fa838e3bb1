// The serial link under the console's link life cycle, against the simulated
// telephone system behind a CTI interface on a pseudo-terminal: start, set-up
// requests, end of set-up, link end.
#include "console/core/KuvSoft.h"
#include "console/link/Comm.h"
#include "console/link/CoreLinkServices.h"
#include "console/link/IpLinkHost.h"
#include "console/link/LinkLifeHost.h"
#include "console/link/Modul_Brontal_IP.h"
#include "console/link/OperatorView.h"
#include "console/link/SerialSoftphoneLinks.h"
#include "console/link/SystemInterface.h"
#include "platform/com/ComRegistry.h"
#include "tests/console/link/serial/LinkTestCore.h"
#include "tests/sim/SimExchange.h"
#include "tests/sim/serial/SerialPeer.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

// Keeps the status texts and the busy pointer; the picture, menu and toolbar calls have no effect.
struct View : OperatorView {
    QList<QByteArray> status;
    bool busy = false;
    void SetStatusB(const QByteArray& t) override { status.append(t); }
    void SetLmPic(int, bool) override {}
    void SetBusyPointer(bool b) override { busy = b; }
    QByteArray MainTitle() const override { return "Pultora"; }
    void SetMenuCaption(const QByteArray&, const QByteArray&) override {}
    std::optional<TwipsRect> ToolbarGeometry() const override { return std::nullopt; }
};

// SystemInterface needs an IP link to be constructed, but this test runs the serial one, so empty
// answers are enough here.
struct NoIp : IpLinkHost {
    QByteArray Password() override { return {}; }
    QByteArray AppConstant() override { return {}; }
    void MsgBox(const QByteArray&, int) override {}
};

// The main window's part: it forwards the life cycle's calls to the links.
struct Window : LinkLifeHost {
    // Filled in late because of a circle: SystemInterface takes the window, while the links take
    // timers that SystemInterface owns. It must be set before init_systemInterface(), since the
    // forwarding calls below use it without a null check.
    SerialSoftphoneLinks* links = nullptr;
    QList<quint32> frame;
    int flashes = 0;
    void SetDisplayLine(int, const QByteArray&) override {}
    void SetFrame1BackColor(quint32 c) override { frame.append(c); }
    void FlashMainWindow() override { ++flashes; }
    void Init_V24_Port() override { links->Init_V24_Port(); }
    void CheckBrail() override { links->CheckBrail(); }
    void CloseSerialPort() override { links->CloseSerialPort(); }
    void init_ipClient() override { links->init_ipClient(); }
    void ReleaseSoftphone() override { links->ReleaseSoftphone(); }
};

}  // namespace

TEST(SerialLifeCycle, StartSetUpEndOfSetUpAndLinkEnd)
{
    // Port 3 is the number that setDevice() maps to the simulated CTI interface further down.
    LinkTestCore t([](ConsoleCore& core) { core.SaveSetting("Setup", "UsedPort", "3"); });
    KuvSoft kuvSoft(KuvSoft::libraryPathIn(t.dir.path()), [](const ErrorRecord&) {});
    CoreLinkServices services(*t.core, kuvSoft);
    Comm comm(services);
    View view;
    comm.view = &view;
    NoIp noIp;
    BrontalIpLink ip(services, &view, noIp);
    Window window;
    const QString portFile = t.dir.filePath("bin/PULTOVPL.cfg");
    SystemInterface si(comm, ip, window, portFile);

    // Declared before the peer, whose callback refers to it, so it is destroyed after the peer.
    // The callback passes each console message on and returns the system's answers.
    telsim::SimExchange exchange;
    sim::SerialPeer peer;
    ASSERT_TRUE(peer.ok());
    peer.system = [&](const QByteArray& m) { return exchange.take(m); };
    const QString device = t.dir.filePath("ttyCTI");
    ASSERT_TRUE(QFile::link(peer.devicePath(), device));
    SerialPortMap ports;
    ports.setDevice(3, device);

    // Stands in for the serial copy of the dispatch: every attendant function
    // stops the set-up requests, the end of set-up starts its timer.
    QList<QByteArray> received;
    LinkWiring wiring;
    wiring.T_ATTP_Setup = &si.T_ATTP_Setup();
    wiring.LinError = &si.LinError();
    wiring.SetFrame1BackColor = [&](quint32 c) { window.SetFrame1BackColor(c); };
    wiring.dispatch = [&](LinkKind, const QByteArray& m) {
        received.append(m);
        // m[0] is the 0xBD marker that the link puts in front, so the message proper starts at
        // m[1]. For BD 7E 15 00, m[1] is 7E and stops the requests, and m[2] is 15 and also starts
        // T_Finisch.
        if (m.size() >= 3 && quint8(m[1]) == 0x7E) {
            si.T_ATTP_Setup().stop();
            if (quint8(m[2]) == 0x15)
                si.T_Finisch().start();
        }
    };
    ComRegistry registry(t.dir.path());
    // Constructed last and so destroyed first, while comm, the timers, the registry and the port
    // map that it was given still exist.
    SerialSoftphoneLinks links(*t.core, comm, wiring, registry, ports);
    window.links = &links;

    si.init_systemInterface();
    EXPECT_TRUE(links.Kuvcts1().PortOpen());
    ASSERT_TRUE(waitFor([&] { return si.T_ATTP_Setup().isActive(); }));
    EXPECT_EQ(si.T_ATTP_Setup().interval(), 2000);
    EXPECT_EQ(peer.api2Requests, 1);

    // Called by hand instead of waiting out the 2000 ms. The handler sends the request and
    // lengthens the interval to 10000 ms for a repeat.
    si.T_ATTP_Setup_Timer();   // the first set-up request
    EXPECT_EQ(si.T_ATTP_Setup().interval(), 10000);
    ASSERT_TRUE(waitFor([&] { return si.T_Finisch().isActive(); }));
    EXPECT_FALSE(si.T_ATTP_Setup().isActive());
    EXPECT_EQ(exchange.setupRequests, 1);
    ASSERT_FALSE(received.isEmpty());
    for (const QByteArray& m : received)
        EXPECT_EQ(quint8(m[0]), 0xBD);

    // Stopped first, so that the timer cannot fire during the waits below and run the handler
    // again after the call by hand.
    si.T_Finisch().stop();
    si.T_Finisch_Timer();   // no port table file yet: created, the port list asked for
    EXPECT_TRUE(QFileInfo::exists(portFile));
    ASSERT_TRUE(waitFor([&] { return exchange.updateRequests == 1; }));
    // Comparing the whole list also shows that no other colour was set earlier in the run.
    EXPECT_EQ(window.frame, QList<quint32>{SystemInterface::ButtonFace});
    EXPECT_FALSE(links.Kuvcts2().PortOpen());   // no Braille display in use

    si.CloseInterface();
    ASSERT_TRUE(waitFor([&] { return exchange.attendantEnded; }));
    EXPECT_FALSE(links.Kuvcts1().PortOpen());
    // Checked last, so that both counts cover every frame and message from start to link end.
    EXPECT_EQ(peer.badFrames(), 0);
    EXPECT_TRUE(exchange.unknown.isEmpty());
}
