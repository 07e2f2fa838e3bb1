// The serial link end to end: the real control on a pseudo-terminal, the
// simulated CTI interface at the other end.
#include "console/links/SerialLink.h"
#include "platform/serial/Kuvcts.h"
#include "tests/console/links/serial/LinkTestCore.h"
#include "tests/sim/serial/SerialPeer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// Joins the real control to the simulated interface through a symbolic link that stands for the
// device. Members are destroyed in reverse order, so the link goes before the controls it refers
// to, and the peer outlives both.
struct SerialLinkPty : ::testing::Test {
    LinkTestCore t;
    RecordingHost host;
    sim::SerialPeer peer;
    QString device = t.dir.filePath("ttyCTI");   // a link the test points at the peer
    std::unique_ptr<Kuvcts> kuvcts1;
    std::unique_ptr<Kuvcts> kuvcts2;
    std::unique_ptr<SerialLink> link;

    void SetUp() override
    {
        ASSERT_TRUE(peer.ok());
        SerialPortMap ports;
        // The recording host reports interface type 0, so the link opens port index 0. Index 2 is
        // the braille port used when the settings name none.
        ports.setDevice(0, device);
        ports.setDevice(2, t.dir.filePath("ttyBraille"));
        kuvcts1 = std::make_unique<Kuvcts>(ports);
        kuvcts2 = std::make_unique<Kuvcts>(ports);
        link = std::make_unique<SerialLink>(*t.core, host, *kuvcts1, *kuvcts2);
        // The system answers the set-up request with the end of set-up.
        peer.system = [](const QByteArray& m) {
            // The peer sees the message without its leading bd, and its answers are given without
            // one as well; the control adds it again on the way to the host.
            if (m == hex("7e05020101"))
                return QList<QByteArray>{hex("7e0d0100"), hex("7e1500")};
            return QList<QByteArray>{};
        };
    }
    // The device appears or vanishes with the symbolic link; the pseudo-terminal behind it stays
    // as it is.
    void plugIn() { ASSERT_TRUE(QFile::link(peer.devicePath(), device)); }
    void unplug() { QFile::remove(device); }
};

}  // namespace

TEST_F(SerialLinkPty, SetUpToTheEndOfSetUp)
{
    plugIn();
    link->Init_V24_Port();
    ASSERT_TRUE(kuvcts1->PortOpen());
    // The first setup request is enabled once the interface has confirmed the API2 mode, which
    // needs the event loop.
    ASSERT_TRUE(waitFor([&] { return host.setupEnabled == 1; }));
    EXPECT_EQ(peer.api2Requests, 1);
    EXPECT_EQ(host.log, (QList<QByteArray>{"pointer busy", "status Connecting", "setup requests 2000"}));

    // The life cycle's set-up tick sends the request through the sender.
    link->SendMessage(hex("bd7e05020101"), 6);
    ASSERT_TRUE(waitFor([&] { return host.messages.size() == 2; }));
    EXPECT_EQ(peer.messages, QList<QByteArray>{hex("7e05020101")});
    // On the line a frame is bd, a two-byte count and that many bytes. The mode request is bd 0001
    // f0; the six-byte message bd7e05020101 loses its bd and goes out as bd 0005 followed by the
    // five bytes left.
    EXPECT_EQ(peer.rawIn, hex("bd0001f0") + hex("bd00057e05020101"));
    EXPECT_EQ(host.messages, (QList<QByteArray>{hex("bd7e0d0100"), hex("bd7e1500")}));
    EXPECT_EQ(peer.badFrames(), 0);
}

TEST_F(SerialLinkPty, MissingDeviceRetriesEveryTenSecondsUntilItAppears)
{
    link->Init_V24_Port();
    EXPECT_EQ(host.status, "Error: Open Comport");
    ASSERT_EQ(t.errors.size(), 1);
    // The error text counts ports from 1, so index 0 is reported as "Comport: 1".
    EXPECT_EQ(t.errors[0].detail, "Comport: 1");
    EXPECT_EQ(link->V24_timer().interval(), 10000);

    plugIn();
    // Called by hand in place of the 10 s wait. The device now exists, so the open succeeds and
    // the retry timer stops.
    link->V24_timer_Timer();
    EXPECT_TRUE(kuvcts1->PortOpen());
    EXPECT_FALSE(link->V24_timer().isActive());
    ASSERT_TRUE(waitFor([&] { return host.setupEnabled == 1; }));
}

TEST_F(SerialLinkPty, DsrLostAndBackByTheInterface)
{
    plugIn();
    link->Init_V24_Port();
    ASSERT_TRUE(waitFor([&] { return host.setupEnabled == 1; }));
    host.log.clear();
    // The interface reports the loss in a message while the terminal stays open, so the reopen
    // below can succeed at once.
    peer.sendDsrLost();
    ASSERT_TRUE(waitFor([&] { return host.linError; }));
    EXPECT_EQ(host.log, (QList<QByteArray>{"status Line error", "beep", "frame 255", "flash on"}));
    EXPECT_TRUE(link->V24_timer().isActive());

    link->V24_timer_Timer();   // the port is closed and opened again; the set-up starts again
    ASSERT_TRUE(waitFor([&] { return host.setupEnabled == 2; }));
    // The reopened port has to ask for the API2 mode again, hence the second request.
    EXPECT_EQ(peer.api2Requests, 2);
    EXPECT_FALSE(link->V24_timer().isActive());

    peer.sendDsrBack();
    ASSERT_TRUE(waitFor([&] { return !host.linError; }));
}

TEST_F(SerialLinkPty, InterfaceGoingAwayIsALostLineThatRetries)
{
    plugIn();
    link->Init_V24_Port();
    ASSERT_TRUE(waitFor([&] { return host.setupEnabled == 1; }));
    peer.goAway();
    // Without the device name the next open must fail, which is what the retry below relies on.
    unplug();
    ASSERT_TRUE(waitFor([&] { return host.linError; }));
    EXPECT_FALSE(kuvcts1->PortOpen());
    EXPECT_TRUE(t.traced(":Kuv:PortOpen = false"));
    EXPECT_EQ(link->V24_timer().interval(), 10000);

    link->V24_timer_Timer();
    EXPECT_EQ(host.status, "Error: Open Comport");
    // The loss itself records no error; the single record comes from the failed reopen.
    EXPECT_EQ(t.errors.size(), 1);
    EXPECT_TRUE(link->V24_timer().isActive());
}

TEST_F(SerialLinkPty, BraillePortHeldOpenOnTheSecondControl)
{
    // Saved after the core has started, which is early enough because CheckBrail reads the setting
    // when it is called.
    t.core->SaveSetting("Sonstiges", "BrailActiv", "1");
    sim::SerialPeer braille;
    ASSERT_TRUE(QFile::link(braille.devicePath(), t.dir.filePath("ttyBraille")));
    link->CheckBrail();
    EXPECT_TRUE(kuvcts2->PortOpen());
    link->CheckBrail();   // a second end of set-up finds it open
    EXPECT_TRUE(kuvcts2->PortOpen());
    EXPECT_TRUE(t.prompter->prompts.isEmpty());
    // The braille port belongs to the second control; the first, which carries the CTI line, is
    // not touched.
    EXPECT_FALSE(kuvcts1->PortOpen());
}
