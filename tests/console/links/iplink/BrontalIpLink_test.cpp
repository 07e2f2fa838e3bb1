// The IP CTI link against the simulated telephone system over loopback sockets.
#include "tests/console/links/iplink/IpLinkFixture.h"

#include "console/core/Conversions.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QUdpSocket>
#include <algorithm>

using namespace iplinktest;
using pultora::Msg::Critical;
using pultora::Msg::OkOnly;

static QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

TEST_F(IpLinkTest, ServiceRequestIsSentToPort5100OfTheGateway)
{
    sim.script.service = telsim::GatewayScript::Service::Silent;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return !sim.datagrams.isEmpty(); }));
    QByteArray expected = hex("000500440006000A000300000007000026B100040001");
    expected.append(118, '\0');
    EXPECT_EQ(sim.datagrams[0].data, expected);
    EXPECT_TRUE(link.findPhone().isActive());
    EXPECT_EQ(link.findPhone().interval(), 10000);
    EXPECT_TRUE(services.traced(" Kuv TX 3: ", expected));

    // No answer within 10 s: the operator is told, nothing is asked again.
    link.findPhone_Timer();
    EXPECT_FALSE(link.findPhone().isActive());
    EXPECT_FALSE(view.busy);
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes[0], qMakePair(QByteArray("Error connecting phone"), int(Critical)));
    QTest::qWait(50);
    EXPECT_EQ(sim.datagrams.size(), 1);
}

TEST_F(IpLinkTest, EmptyGatewayAddressSendsNothing)
{
    services.settings["setup/zovr"] = "  ";
    link.InitBrontalIP();
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes[0], qMakePair(QByteArray("Error: IP Settings"), int(OkOnly)));
    EXPECT_FALSE(link.UDPPort1().active());
    EXPECT_FALSE(link.findPhone().isActive());
    QTest::qWait(50);
    EXPECT_TRUE(sim.datagrams.isEmpty());
}

TEST_F(IpLinkTest, LogOnRunsFrameByFrameWithTheKnownDigest)
{
    logOn();
    EXPECT_EQ(logOns, 1);
    EXPECT_TRUE(services.traced("Kuv UDP:", "JX_SERVICE_ACCEPT"));
    EXPECT_TRUE(services.traced("Kuv UDP:", "port: " + QByteArray::number(sim.tcpPort())));
    EXPECT_TRUE(services.traced("Kuv TCP:", "CTI_LOGON_USER_REPLY OK"));

    // Console frames in order: register (answer to the ping), ping, log-on.
    ASSERT_EQ(sim.frames.size(), 3);
    EXPECT_EQ(sim.frames[0], hex("001E0044001F 0000 0001 0000"));
    EXPECT_EQ(sim.frames[1], hex("001E0044001F 0000 000F 0000"));
    QByteArray logon = hex("001E0044001F 0050 0007 0000 3132");
    logon.append(38, '\0');
    logon += "ab3a49247be0c7ca825463a216df770e"; // MD5 of "secret" + "TARNELCT"
    logon.append(92 - logon.size(), '\0');
    EXPECT_EQ(sim.frames[2], logon);

    EXPECT_TRUE(link.Time1GetIP().isActive());
    EXPECT_EQ(link.Time1GetIP().interval(), 30);
    EXPECT_TRUE(link.ipAliveTimer().isActive());
    EXPECT_EQ(link.ipAliveTimer().interval(), 15000);
    EXPECT_TRUE(view.status.isEmpty());
}

TEST_F(IpLinkTest, NoTraceOrRecordShowsPasswordOrDigest)
{
    logOn();
    const QByteArray digest = "ab3a49247be0c7ca825463a216df770e";
    const QByteArray digestHex = "61:62:33:61"; // the digest's first bytes as a hex trace would write them
    for (const TraceLine& t : services.traces) {
        const QByteArray hexText = t.text.toHex(':').toUpper();
        for (const QByteArray& secret : {QByteArray("secret"), digest})
            EXPECT_FALSE(t.text.contains(secret) || hexText.contains(secret.toHex(':').toUpper()))
                << t.prefix.toStdString() << t.text.toStdString();
        EXPECT_FALSE(t.text.contains(digestHex));
    }
    EXPECT_TRUE(services.errors.empty());
}

TEST_F(IpLinkTest, LogOnReplyCodesAndTheirStatusTexts)
{
    struct Case {
        int code;
        QByteArray status;
        QByteArray trace;
    };
    const Case cases[] = {
        {0x1104, "ERR_MISC_LOGON_FAILED", "CTI_ERR_MISC_LOGON_FAILED"},
        {0x1107, "ERR_LOGON_FAILED_USERNAME", "CTI_ERR_MISC_LOGON_FAILED_USERNAME"},
        {0x1108, "ERR_LOGON_FAILED_PASSWORD", "CTI_ERR_MISC_LOGON_FAILED_PASSWORD"},
        {0x1105, QByteArray(), QByteArray()},
    };
    for (const Case& c : cases) {
        view.status.clear();
        services.traces.clear();
        sim.script.logonReply = c.code;
        link.CloseLink();
        sim.dropConnection();
        ASSERT_TRUE(waitFor([&] { return !sim.connected(); }));
        const int before = sim.frames.size();
        link.InitBrontalIP();
        ASSERT_TRUE(waitFor([&] { return sim.frames.size() >= before + 3; })) << c.code;
        QTest::qWait(30);
        EXPECT_FALSE(link.CtiLoggedOn()) << c.code;
        EXPECT_EQ(view.status, c.status.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{c.status}) << c.code;
        if (!c.trace.isEmpty()) {
            EXPECT_TRUE(services.traced("Kuv TCP:", c.trace)) << c.code;
        }
        // Refused: the connection stays open, nothing is tried again.
        EXPECT_TRUE(link.Connected());
        EXPECT_EQ(sim.frames.size(), before + 3);
    }
    EXPECT_EQ(logOns, 0);
}

TEST_F(IpLinkTest, WrongPasswordIsRefusedByTheSystem)
{
    host.password = "wrong";
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return !view.status.isEmpty(); }));
    EXPECT_EQ(view.status.last(), "ERR_LOGON_FAILED_PASSWORD");
}

TEST_F(IpLinkTest, LogonFrameThatCannotBeBuiltIsNotSent)
{
    struct Case {
        QByteArray user;
        QByteArray password;
        QByteArray constant;
        bool record;
    };
    const Case cases[] = {
        {"1a", "secret", "TARNELCT", false},
        {"", "secret", "TARNELCT", false},
        {"12", "", "TARNELCT", false},
        {"12", "secret", "", true}, // no application constant installed
    };
    for (const Case& c : cases) {
        services.traces.clear();
        services.errors.clear();
        host.constant = c.constant;
        EXPECT_TRUE(link.Make_CTI_Logon_User_Send(c.user, c.password).isEmpty());
        EXPECT_TRUE(services.traced("Kuv Error:", "CTI_LOGON_USER_SEND creation failed"));
        EXPECT_EQ(services.errors.size(), c.record ? 1u : 0u);
    }
    host.constant = "TARNELCT";
    EXPECT_EQ(link.Make_CTI_Logon_User_Send(" 12 ", "secret").mid(12, 3), QByteArray("12\0", 3));

    // In the running link the gateway gets the ping but no log-on frame.
    host.constant.clear();
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return sim.frames.size() >= 2; }));
    QTest::qWait(50);
    EXPECT_EQ(sim.frames.size(), 2);
    EXPECT_FALSE(link.CtiLoggedOn());
}

TEST_F(IpLinkTest, RejectSetsStatusAndALaterAcceptStillConnects)
{
    sim.script.service = telsim::GatewayScript::Service::Reject;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return !view.status.isEmpty(); }));
    EXPECT_EQ(view.status.last(), "SERVICE_REJECTED");
    EXPECT_FALSE(link.findPhone().isActive());

    // The gateway changes its mind.
    QUdpSocket gw;
    ASSERT_TRUE(gw.bind(address, 0));
    gw.writeDatagram(telsim::udpReply(1, telsim::be16(sim.tcpPort())), QHostAddress::LocalHost,
                     link.UDPPort1().localPort());
    ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); }));
}

TEST_F(IpLinkTest, AutodiscoverReplyIsOnlyTraced)
{
    sim.script.service = telsim::GatewayScript::Service::AutoDiscover;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return services.traced("Kuv UDP:", "JX_AUTODISCOVER_REPLY Not supported"); }));
    EXPECT_EQ(link.Winsock1().state(), 0);
    EXPECT_TRUE(view.status.isEmpty());
}

TEST_F(IpLinkTest, AcceptFromAForeignAddressIsIgnored)
{
    sim.script.service = telsim::GatewayScript::Service::Silent;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return !sim.datagrams.isEmpty(); }));

    // Someone else answers first and names its own TCP port.
    QHostAddress rogue(address.toIPv4Address() + 1);
    QUdpSocket other;
    ASSERT_TRUE(other.bind(rogue, 0));
    QTcpServer trap;
    ASSERT_TRUE(trap.listen(rogue, 0));
    const QByteArray ignored = "datagram from " + rogue.toString().toLatin1() + " ignored";
    for (int i = 0; i < 3; ++i)
        other.writeDatagram(telsim::udpReply(1, telsim::be16(trap.serverPort())), QHostAddress::LocalHost,
                            link.UDPPort1().localPort());
    ASSERT_TRUE(waitFor([&] {
        return std::count_if(services.traces.begin(), services.traces.end(), [&](const auto& t) {
                   return t.prefix == "Kuv UDP:" && t.text == ignored;
               }) == 3;
    }));
    // One error record for all three, naming the stranger and the gateway.
    ASSERT_EQ(services.errors.size(), 1u);
    EXPECT_EQ(services.errors[0].text, "0: Service answer from " + rogue.toString().toLatin1() +
                                           " ignored: the gateway is " + address.toString().toLatin1());
    EXPECT_EQ(services.errors[0].source, "UDPPort1_DataIn");
    QTest::qWait(50);
    EXPECT_EQ(link.Winsock1().state(), 0);
    EXPECT_FALSE(trap.hasPendingConnections());
    EXPECT_TRUE(link.findPhone().isActive());
    EXPECT_TRUE(link.ServiceRequestPending());

    // The gateway's own accept is still taken.
    QUdpSocket gw;
    ASSERT_TRUE(gw.bind(address, 0));
    gw.writeDatagram(telsim::udpReply(1, telsim::be16(sim.tcpPort())), QHostAddress::LocalHost,
                     link.UDPPort1().localPort());
    ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); }));
}

TEST_F(IpLinkTest, SecondAcceptWhileConnectedChangesNothing)
{
    logOn();
    QUdpSocket gw;
    ASSERT_TRUE(gw.bind(address, 0));
    gw.writeDatagram(telsim::udpReply(1, hex("1F05")), QHostAddress::LocalHost, link.UDPPort1().localPort());
    ASSERT_TRUE(waitFor([&] {
        return services.traced("Kuv UDP:", "datagram from " + address.toString().toLatin1() + " ignored");
    }));
    EXPECT_TRUE(link.Connected());
    EXPECT_TRUE(link.CtiLoggedOn());
    EXPECT_TRUE(services.errors.empty());   // no request was waiting
}

TEST_F(IpLinkTest, AcceptPortIsTheBigEndianWordAtOffset12)
{
    // Driven directly: bytes 1F 05 name port 7941, 13 88 port 5000.
    for (const auto& [bytes, port] : {std::pair{"1F05", 7941}, std::pair{"1388", 5000}}) {
        services.traces.clear();
        pultora::BrontalIpLink fresh(services, &view, host);
        fresh.JX_messageSelector(telsim::udpReply(1, hex(bytes)), address.toString().toLatin1(), 5100);
        EXPECT_TRUE(services.traced("Kuv UDP:", "port: " + QByteArray::number(port)));
        EXPECT_NE(fresh.Winsock1().state(), 0);
    }
}

TEST_F(IpLinkTest, BeforeLogOnPingIsAnsweredAndAttendantDataDropped)
{
    sim.script.logonReply = 0x1104; // stay before the log-on
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return sim.frames.size() >= 3; }));
    const int before = sim.frames.size();
    sim.sendAttendant(hex("7E150100"));
    sim.sendFrame(15);
    ASSERT_TRUE(waitFor([&] { return sim.frames.size() > before; }));
    EXPECT_EQ(sim.frames[before], hex("001E0044001F 0000 0001 0000"));
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(services.traced("Kuv TCP ", "MSGID : 22"));
}

TEST_F(IpLinkTest, AttendantDataAfterLogOnReachesTheDispatchWithMarker)
{
    logOn();
    sim.sendAttendant(hex("7E2E020000"));
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], hex("BD7E2E020000"));
    EXPECT_TRUE(services.traced(" Kuv RX 2: ", hex("7E2E020000")));

    // A ping of the gateway is consumed and not answered; an empty data frame is not dispatched.
    const int frames = sim.frames.size();
    sim.sendFrame(15);
    sim.sendFrame(22);
    sim.sendAttendant(hex("44"));
    ASSERT_TRUE(waitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received[1], hex("BD44"));
    EXPECT_EQ(sim.frames.size(), frames);
}

TEST_F(IpLinkTest, FramesMergedInOneSegmentAreReadOnePerTick)
{
    logOn();
    link.Time1GetIP().stop(); // ticks by hand
    const QList<QByteArray> msgs = {hex("7E1F0400 0C0001"), hex("44"), hex("7E150100")};
    sim.sendAttendant(msgs); // one write, three frames
    ASSERT_TRUE(waitFor([&] { return link.PendingBytes() == 12 * 3 + 7 + 1 + 4; }));
    for (int tick = 1; tick <= 3; ++tick) {
        // Whole frames waiting for the reader are no unfinished frame.
        EXPECT_FALSE(link.FrameIncomplete().isActive()) << tick;
        link.Time1GetIP_Timer();
        ASSERT_EQ(received.size(), tick);
        EXPECT_EQ(received.last(), char(0xBD) + msgs[tick - 1]);
    }
    link.Time1GetIP_Timer();
    EXPECT_EQ(received.size(), 3);
}

TEST_F(IpLinkTest, FrameSplitAcrossSegmentsIsKeptUntilComplete)
{
    logOn();
    link.Time1GetIP().stop();
    const QByteArray frame = telsim::tcpFrame(22, hex("7E0D15 000A 0000 00 00 81 00") + QByteArray(13, 'S'));
    sim.sendRaw(frame.left(5));
    ASSERT_TRUE(waitFor([&] { return link.PendingBytes() == 5; }));
    link.Time1GetIP_Timer();
    EXPECT_TRUE(link.FrameIncomplete().isActive());
    sim.sendRaw(frame.mid(5, 10));
    ASSERT_TRUE(waitFor([&] { return link.PendingBytes() == 15; }));
    link.Time1GetIP_Timer();
    EXPECT_TRUE(received.isEmpty());
    sim.sendRaw(frame.mid(15));
    ASSERT_TRUE(waitFor([&] { return link.PendingBytes() == frame.size(); }));
    EXPECT_FALSE(link.FrameIncomplete().isActive());
    link.Time1GetIP_Timer();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], char(0xBD) + frame.mid(12));
    EXPECT_TRUE(services.errors.empty());
    EXPECT_EQ(losses, 0);
}

// A header whose frame never completes would take every later frame as its
// rest: calls would stop arriving with the link still shown as up. A message
// longer than any can be ends the link at once; any frame still unfinished
// when the time for it has passed ends it then. Either is recorded and handled
// as a lost connection.
struct Promise {
    int length;
    int id;
};
class UnfinishedFrame : public IpLinkTest, public ::testing::WithParamInterface<Promise> {};

TEST_P(UnfinishedFrame, EndsTheLinkAsALostConnection)
{
    const int promised = GetParam().length;
    const QByteArray header = hex("001E0044001F") + telsim::be16(promised) + telsim::be16(GetParam().id) + hex("0000");
    const bool impossible = GetParam().id == 22 && promised > 255;
    logOn();
    sim.sendRaw(header + QByteArray(100, '\x44'));
    if (!impossible) {
        ASSERT_TRUE(waitFor([&] { return link.FrameIncomplete().isActive() || losses > 0; }));
        EXPECT_EQ(losses, 0);
        EXPECT_EQ(link.FrameIncomplete().interval(), pultora::BrontalIpLink::kFrameCompleteMs);
        // Later frames of the system are no rest of it and change nothing.
        sim.offerCall(148, 11, "0891234");
        QTest::qWait(100);
        EXPECT_TRUE(received.isEmpty());
        EXPECT_TRUE(link.FrameIncomplete().isActive()) << "restarted by later bytes";
        link.FrameIncomplete_Timer();
    }
    ASSERT_TRUE(waitFor([&] { return losses == 1; }));
    EXPECT_FALSE(link.CtiLoggedOn());
    EXPECT_EQ(view.status.last(), "CTI_LINK_CLOSE");
    ASSERT_EQ(services.errors.size(), 1);
    EXPECT_EQ(services.errors[0].source, impossible ? "Time1GetIP" : "FrameIncomplete");
    // The header that broke the stream.
    EXPECT_EQ(services.errors[0].detail, pultora::HexText(header));
    ASSERT_TRUE(waitFor([&] { return !sim.connected(); }));
    EXPECT_EQ(simFramesWithId(0).size(), 1);
    EXPECT_FALSE(link.FrameIncomplete().isActive());
}

INSTANTIATE_TEST_SUITE_P(Promised, UnfinishedFrame,
                         ::testing::Values(Promise{500, 22}, Promise{255, 22}, Promise{0xFFFF, 22},
                                           Promise{0xFFFF, 0}, Promise{300, 2}),
                         [](const ::testing::TestParamInfo<Promise>& p) {
                             return "Length" + std::to_string(p.param.length) + "Id" + std::to_string(p.param.id);
                         });

// Only attendant data is held to 255 bytes: the gateway's log-on id and close
// frames carry a payload the console never reads, of any length their header
// gives. Such a frame is read whole and passed over, and the link goes on.
TEST_F(IpLinkTest, ALogOnIdFrameLongerThanAnyMessageStillLogsOn)
{
    sim.script.logonId = QByteArray(300, '\x5A');
    logOn();
    EXPECT_EQ(logOns, 1);
    EXPECT_TRUE(services.traced("Kuv RX 2: ", telsim::tcpFrame(2, sim.script.logonId)));
    EXPECT_TRUE(services.errors.empty());
}

TEST_F(IpLinkTest, LongFramesOtherThanMessagesArePassedOverBeforeAndAfterLogOn)
{
    const QByteArray unread(300, '\x5A');
    sim.script.logonReply = 0x1105; // no reply of its own: this test sends it
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return sim.frames.size() >= 3; }));
    sim.sendFrame(0, unread);
    ASSERT_TRUE(waitFor([&] { return !view.status.isEmpty(); }));
    EXPECT_EQ(view.status.last(), "CTI_LINK_CLOSE");
    EXPECT_TRUE(services.traced("Kuv TCP:", "CTI_LINK_CLOSE CTI_ERR_OK"));

    sim.sendFrame(8, telsim::be16(0));
    ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); }));
    sim.sendFrame(15, unread);
    sim.sendAttendant(hex("7E150100"));
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], hex("BD7E150100"));
    EXPECT_TRUE(services.errors.empty());
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(link.Connected());
}

TEST_F(IpLinkTest, LogOnReplyAndDataInOneSegmentLoseNothing)
{
    // The gateway answers the log-on and sends the first message in one write.
    sim.script.logonReply = 0x1105; // no reply of its own: this test sends it
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return sim.frames.size() >= 3; }));
    sim.sendRaw(telsim::tcpFrame(8, telsim::be16(0)) + telsim::tcpFrame(22, hex("7E150100")));
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], hex("BD7E150100"));
}

TEST_F(IpLinkTest, PingEvery15Seconds)
{
    logOn();
    const int before = simFramesWithId(15).size();
    link.ipAliveTimer_Timer();
    ASSERT_TRUE(waitFor([&] { return simFramesWithId(15).size() == before + 1; }));
    EXPECT_EQ(simFramesWithId(15).last(), hex("001E0044001F 0000 000F 0000"));
    EXPECT_TRUE(services.traced(" Kuv TX 2: ", hex("001E0044001F 0000 000F 0000")));
}

TEST_F(IpLinkTest, ConsoleClosesTheLink)
{
    logOn();
    link.SetCtiLoggedOn(false); // as the link end does first
    link.CloseLink();
    ASSERT_TRUE(waitFor([&] { return !sim.connected(); }));
    EXPECT_EQ(sim.frames.last(), hex("001E0044001F 0002 0000 0000 0000"));
    EXPECT_FALSE(link.UDPPort1().active());
    EXPECT_EQ(link.Winsock1().state(), 0);
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(view.status.isEmpty());
}

TEST_F(IpLinkTest, SystemClosesTheLinkAfterLogOn)
{
    logOn();
    sim.closeConnection();
    ASSERT_TRUE(waitFor([&] { return losses == 1; }));
    EXPECT_FALSE(link.CtiLoggedOn());
    EXPECT_EQ(view.status, QList<QByteArray>{"CTI_LINK_CLOSE"});
    // No reconnection: the gateway hears nothing more.
    QTest::qWait(100);
    link.ipAliveTimer_Timer();
    link.Time1GetIP_Timer();
    QTest::qWait(50);
    EXPECT_EQ(sim.datagrams.size(), 1);
    EXPECT_FALSE(sim.connected());
}

TEST_F(IpLinkTest, CloseBeforeLogOnChangesNothing)
{
    sim.script.logonReply = 0x1105;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return sim.frames.size() >= 3; }));
    sim.dropConnection();
    ASSERT_TRUE(waitFor([&] { return link.Winsock1().state() == 0; }));
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(view.status.isEmpty());
}

TEST_F(IpLinkTest, LinkCloseFrameBeforeLogOnSetsStatus)
{
    sim.script.logonReply = 0x1105;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return sim.frames.size() >= 3; }));
    sim.sendRaw(hex("001E0044001F 0002 0000 0003 0000"));
    ASSERT_TRUE(waitFor([&] { return !view.status.isEmpty(); }));
    EXPECT_EQ(view.status.last(), "CTI_LINK_CLOSE");
    EXPECT_TRUE(services.traced("Kuv TCP:", "CTI_LINK_CLOSE CTI_ERR ELS"));
}

TEST_F(IpLinkTest, WrongPrefixEndsTheLink)
{
    logOn();
    sim.sendRaw(hex("001E0044001F 0000 000F 0000") + hex("DEADBEEF 0000 0016 0000"));
    ASSERT_TRUE(waitFor([&] { return losses == 1; }));
    ASSERT_EQ(services.errors.size(), 1u);
    EXPECT_EQ(services.errors[0].source, "Time1GetIP");
    EXPECT_EQ(view.status.last(), "CTI_LINK_CLOSE");
    EXPECT_FALSE(link.CtiLoggedOn());
    ASSERT_TRUE(waitFor([&] { return !sim.connected(); }));
    EXPECT_EQ(simFramesWithId(0).size(), 1);
}

TEST_F(IpLinkTest, OfferedCallAndLineStatesArriveAsTheSystemSendsThem)
{
    logOn();
    sim.offerCall(148, 12, "0891234", 11);
    sim.reportLineState(11, 3);
    ASSERT_TRUE(waitFor([&] { return received.size() == 3; }));
    // Call set-up: reference 148, port A 12, port B the console's port 10, kind 1,
    // the caller's digits packed, call type 11; then the console's own port offered (3).
    QByteArray setup = hex("BD 7E 00 19 0094 000C 000A 01 08 91 23 4F");
    setup.append(12, char(0xFF));
    setup += hex("0B 00");
    EXPECT_EQ(received[0], setup);
    EXPECT_EQ(received[1], hex("BD 7E 1F 04 000A 03 01"));
    EXPECT_EQ(received[2], hex("BD 7E 1F 04 000B 00 03"));
}

TEST_F(IpLinkTest, LinkEndWhileConnectingGivesTheConnectionUp)
{
    // An accept naming a port where nothing answers yet: the socket is still connecting.
    link.JX_messageSelector(telsim::udpReply(1, hex("1F05")), "192.0.2.1", 5100);
    ASSERT_NE(link.Winsock1().state(), 0);
    link.CloseLink();
    EXPECT_EQ(link.Winsock1().state(), 0);
}

// While the keyring asks the operator to unlock it, the link goes on without
// the password, and logs on when it comes, however late.
TEST_F(IpLinkTest, TheLogOnWaitsForThePassword)
{
    host.holdPassword = true;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return !host.asks.isEmpty(); })) << "no ask for the password";
    QTest::qWait(50);
    EXPECT_TRUE(simFramesWithId(7).isEmpty()) << "a log-on frame before the password came";
    EXPECT_FALSE(link.CtiLoggedOn());

    host.answer("secret");
    ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); })) << "no log-on";
    EXPECT_EQ(simFramesWithId(7).size(), 1);
    EXPECT_EQ(logOns, 1);
}

// An answer for a connection that has gone is not sent on the next one: that
// one waits for its own.
TEST_F(IpLinkTest, APasswordForAnEndedConnectionIsDropped)
{
    host.holdPassword = true;
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return host.asks.size() == 1; }));
    link.CloseLink();
    link.InitBrontalIP();
    ASSERT_TRUE(waitFor([&] { return host.asks.size() == 2; }));
    host.asks.takeFirst()("wrong");
    QTest::qWait(50);
    EXPECT_TRUE(simFramesWithId(7).isEmpty());

    host.answer("secret");
    ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); })) << "no log-on";
    EXPECT_EQ(simFramesWithId(7).size(), 1);
}
