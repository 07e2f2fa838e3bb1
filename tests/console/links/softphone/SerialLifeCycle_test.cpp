// The serial link under the console's link life cycle, against the simulated
// telephone system behind a CTI interface on a pseudo-terminal: start, set-up
// requests, end of set-up, link end.
#include "console/core/KuvSoft.h"
#include "console/protocol/Comm.h"
#include "console/protocol/CoreLinkServices.h"
#include "console/links/IpLinkHost.h"
#include "console/links/LinkLifeHost.h"
#include "console/links/Modul_Brontal_IP.h"
#include "tests/support/FakeOperatorView.h"
#include "console/links/SerialSoftphoneLinks.h"
#include "console/links/SystemInterface.h"
#include "platform/com/ComRegistry.h"
#include "tests/console/links/serial/LinkTestCore.h"
#include "tests/sim/SimExchange.h"
#include "tests/sim/serial/SerialPeer.h"
#include "tests/sim/softphone/SoftphoneGateway.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

using View = pultora::testing::FakeOperatorView;

// Only gives the IP link a host to be built with. RequestPassword drops its callback, so a set-up
// that asked for a password here would never get an answer.
struct NoIp : IpLinkHost {
    void RequestPassword(QObject*, std::function<void(const QByteArray&)>) override {}
    QByteArray AppConstant() override { return {}; }
    void MsgBox(const QByteArray&, int) override {}
};

// The main window's part: it forwards the life cycle's calls to the links.
struct Window : LinkLifeHost {
    // Set at the end of Console's constructor. The two forwarding calls below use it unchecked, so
    // the life cycle must not start before that.
    SerialSoftphoneLinks* links = nullptr;
    // Keeps each colour in the order it was set, so a test can compare the whole sequence as well
    // as the last one.
    QList<quint32> frame;
    int flashes = 0;
    void SetDisplayLine(int, const QByteArray&) override {}
    void SetFrame1BackColor(quint32 c) override { frame.append(c); }
    void FlashMainWindow() override { ++flashes; }
    void init_ipClient() override { links->init_ipClient(); }
    void ReleaseSoftphone() override { links->ReleaseSoftphone(); }
};

// The console's link objects as the main window holds them.
struct Console {
    // The order of these members matters. Later ones are built with references to earlier ones
    // (services on the core, comm on services, si on comm, ip, window and portFile), and
    // destruction runs the other way round, so links goes before what it was built on.
    LinkTestCore t;
    KuvSoft kuvSoft{KuvSoft::libraryPathIn(t.dir.path()), [](const ErrorRecord&) {}};
    CoreLinkServices services{*t.core, kuvSoft};
    Comm comm{services};
    View view;
    NoIp noIp;
    BrontalIpLink ip{services, &view, noIp};
    Window window;
    // Lies in the test's own temporary folder, and Console does not create it, so the first end of
    // set-up finds no port table.
    QString portFile = t.dir.filePath("bin/PULTOVPL.cfg");
    SystemInterface si{comm, ip, window, portFile};
    ComRegistry registry{QStringLiteral(PULTORA_FAKE_SOFTPHONE_DIR)};
    std::unique_ptr<SerialSoftphoneLinks> links;
    QList<QPair<LinkKind, QByteArray>> received;

    // The port number decides which link the life cycle starts: in these tests "0" and "3" lead to
    // the serial link, "7" to the softphone. It is handed to t, the first member, ahead of
    // everything built on the core.
    explicit Console(const QByteArray& usedPort, SerialPortMap ports = SerialPortMap())
        : t([&](ConsoleCore& core) { core.SaveSetting("Setup", "UsedPort", usedPort); })
    {
        comm.view = &view;
        SoftphoneLink::SoundDevices sound;
        // Gives every device number a name, because the softphone set-up ends early when a sound
        // device has none.
        sound.mixer = [](qint32) { return QByteArray("Mixer"); };
        sound.waveOut = sound.waveIn = [](qint16) { return QByteArray("Wave"); };
        links = std::make_unique<SerialSoftphoneLinks>(*t.core, comm, si, registry, ports, sound);
        // The links need si and si needs the window, so the window can only learn of the links
        // through this pointer once all three exist.
        window.links = links.get();
        // Stands in for the dispatch: every attendant function of the serial
        // link stops the set-up requests, the end of set-up starts its timer.
        QObject::connect(&si, &SystemInterface::linkMessage, [this](LinkKind k, const QByteArray& m) {
            received.append({k, m});
            // Serial messages arrive with a leading 0xBD, softphone messages without it. Adding it
            // here puts the function byte at index 2 for both: the softphone's 7E 15 00 becomes BD
            // 7E 15 00, and message[2] is 0x15. The list above keeps the message as it came.
            const QByteArray message = k == LinkKind::Softphone ? '\xBD' + m : m;
            if (message.size() >= 3 && quint8(message[1]) == 0x7E) {
                // From the softphone only functions 0x0D and 0x2E stop the requests; its end of
                // set-up, 0x15, starts T_Finisch without stopping them here.
                if (k == LinkKind::Serial || quint8(message[2]) == 0x0D || quint8(message[2]) == 0x2E)
                    si.T_ATTP_Setup().stop();
                if (quint8(message[2]) == 0x15)
                    si.T_Finisch().start();
            }
        });
    }
};

}  // namespace

TEST(SerialLifeCycle, StartSetUpEndOfSetUpLineLostAndLinkEnd)
{
    // Declared before the peer, whose callback holds a reference to it.
    telsim::SimExchange exchange;
    sim::SerialPeer peer;
    ASSERT_TRUE(peer.ok());
    peer.system = [&](const QByteArray& m) { return exchange.take(m); };
    QTemporaryDir devices;
    const QString device = devices.filePath("ttyCTI");
    ASSERT_TRUE(QFile::link(peer.devicePath(), device));
    SerialPortMap ports;
    ports.setDevice(3, device);
    Console c("3", ports);

    c.si.init_systemInterface();
    EXPECT_TRUE(c.links->Kuvcts1().PortOpen());
    ASSERT_TRUE(waitFor([&] { return c.si.T_ATTP_Setup().isActive(); }));
    EXPECT_EQ(c.si.T_ATTP_Setup().interval(), 2000);
    EXPECT_EQ(peer.api2Requests, 1);

    // The timer handlers are called by hand, so the test need not sit out their intervals. The
    // answers still come over the line, which is why waitFor follows.
    c.si.T_ATTP_Setup_Timer();   // the first set-up request
    EXPECT_EQ(c.si.T_ATTP_Setup().interval(), 10000);
    ASSERT_TRUE(waitFor([&] { return c.si.T_Finisch().isActive(); }));
    EXPECT_FALSE(c.si.T_ATTP_Setup().isActive());
    EXPECT_EQ(exchange.setupRequests, 1);
    for (const auto& r : c.received)
        EXPECT_EQ(quint8(r.second[0]), 0xBD);

    // Stopped before its handler is called by hand, or it could fire during the next wait and ask
    // for the port list a second time.
    c.si.T_Finisch().stop();
    c.si.T_Finisch_Timer();   // no port table file yet: created, the port list asked for
    EXPECT_TRUE(QFileInfo::exists(c.portFile));
    ASSERT_TRUE(waitFor([&] { return exchange.updateRequests == 1; }));
    EXPECT_EQ(c.window.frame, QList<quint32>{SystemInterface::ButtonFace});
    EXPECT_FALSE(c.links->Kuvcts2().PortOpen());   // no Braille display in use

    // While the line is away both LinError and V24_timer run and the frame changes colour; the
    // line's return has to end LinError.
    peer.sendDsrLost();
    ASSERT_TRUE(waitFor([&] { return c.si.LinError().isActive(); }));
    EXPECT_EQ(c.window.frame.last(), 255u);
    EXPECT_TRUE(c.links->serial().V24_timer().isActive());
    peer.sendDsrBack();
    ASSERT_TRUE(waitFor([&] { return !c.si.LinError().isActive(); }));

    // The exchange can only note the attendant's end if that message got out before the port was
    // closed.
    c.si.CloseInterface();
    ASSERT_TRUE(waitFor([&] { return exchange.attendantEnded; }));
    EXPECT_FALSE(c.links->Kuvcts1().PortOpen());
    EXPECT_EQ(peer.badFrames(), 0);
    EXPECT_TRUE(exchange.unknown.isEmpty());
}

TEST(SoftphoneLifeCycle, StartRegistrationSetUpAndRelease)
{
    telsim::SimExchange exchange;
    sim::SoftphoneGateway gateway;
    ASSERT_TRUE(gateway.listen());
    gateway.system = [&](const QByteArray& m) { return exchange.take(m); };
    Console c("7");
    // Stored after Console is built but still in time, since the softphone link reads its settings
    // when init_ipClient runs.
    c.t.core->SaveSetting("Setup", "ZOVR", gateway.gatekeeperAddress());
    c.t.core->SaveSetting("Setup", "Used-Number", "12");

    c.si.init_systemInterface();   // created by its ProgID from the component folder
    ASSERT_NE(c.links->softphone().Sonavo(), nullptr);
    ASSERT_TRUE(waitFor([&] { return c.si.T_ATTP_Setup().isActive(); }));   // registered

    c.si.T_ATTP_Setup_Timer();
    ASSERT_TRUE(waitFor([&] { return c.si.T_Finisch().isActive(); }));
    EXPECT_EQ(exchange.setupRequests, 1);
    // The same kind of request as on the serial line, but without the leading 0xBD.
    EXPECT_EQ(gateway.messages.first(), QByteArray::fromHex("7e05020101"));
    EXPECT_EQ(c.received.first().first, LinkKind::Softphone);

    c.si.CloseInterface();
    ASSERT_TRUE(waitFor([&] { return exchange.attendantEnded; }));
    EXPECT_EQ(c.links->softphone().Sonavo(), nullptr);
    EXPECT_TRUE(c.t.errors.isEmpty());
}

TEST(SerialLifeCycle, ARestartOnTheSameLineSetsUpAgain)
{
    telsim::SimExchange exchange;
    sim::SerialPeer peer;
    ASSERT_TRUE(peer.ok());
    peer.system = [&](const QByteArray& m) { return exchange.take(m); };
    QTemporaryDir devices;
    const QString device = devices.filePath("ttyCTI");
    ASSERT_TRUE(QFile::link(peer.devicePath(), device));
    SerialPortMap ports;
    ports.setDevice(0, device);
    Console c("0", ports);

    // The link ends and starts again (a changed setting, a new run): the
    // system answers the new set-up as it answered the first.
    for (int start = 1; start <= 2; ++start) {
        c.si.init_systemInterface();
        ASSERT_TRUE(waitFor([&] { return c.si.T_ATTP_Setup().isActive(); })) << start;
        c.si.T_ATTP_Setup_Timer();
        ASSERT_TRUE(waitFor([&] { return c.si.T_Finisch().isActive(); })) << start;
        EXPECT_EQ(exchange.setupRequests, start);
        // Both this timer and attendantEnded below are put back by hand. Left as they were, the
        // second round's waits would succeed at once on the first round's results.
        c.si.T_Finisch().stop();
        c.si.CloseInterface();
        ASSERT_TRUE(waitFor([&] { return exchange.attendantEnded; })) << start;
        exchange.attendantEnded = false;
    }
    // One request for each start: the second start repeats the whole opening exchange instead of
    // relying on the first.
    EXPECT_EQ(peer.api2Requests, 2);
    EXPECT_EQ(peer.badFrames(), 0);
}
