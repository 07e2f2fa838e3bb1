/*
 * Drives ConsoleServerLink mostly by calling its connection and data handlers directly, and reads
 * the effects from the fixture: output through f.take(), painted line states, error records and
 * picture 6 of the view. Each take returns only what was added since the one before, so the order
 * of calls within a test matters. Where check_attendant_server has to make real connections, local
 * listeners stand at the other end.
 */
#include "console/server/ConsoleServerLink.h"
#include "tests/console/protocol/LinkFakes.h"

#include "tests/support/WaitFor.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace pultora {
namespace {

using List = QList<QByteArray>;

struct ServerLink : ::testing::Test {
    test::LinkFixture f;
    // Must come after f, whose comm it is built from. The callback only stores what the link asks
    // to paint, so tests can compare number and state in the order they came.
    ConsoleServerLink link{f.comm, [this](const QByteArray& n, int16_t s) { painted.append({n, s}); }};
    QList<QPair<QByteArray, int>> painted;

    ServerLink()
    {
        // These codes reappear digit by digit in the expected output, where a digit d is written
        // 4d and 0 is written 4A: 88 becomes "45 48 48", and 0815 becomes "45 4A 48 41 45".
        f.comm.FeatureCodes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
        f.comm.FeatureCodes[K02_FEAT_CFU_ON] = "21";
        f.comm.FeatureCodes[K03_FEAT_CFU_OFF] = "22";
        f.comm.FeatureCodes[K55_glb_FEAT_DND_OFF] = "27";
        // Makes 4711 an extension of this console. Requests for it produce output, those for 4712
        // do not.
        f.comm.state.PortTable.at(40).Nummer = "4711";
    }
    // A null port leaves PultoraPort unwritten, so the default can be tested. An empty but
    // non-null one is written as an empty value.
    void settings(const QByteArray& host, const QByteArray& port, const QByteArray& active)
    {
        f.services.put("Sonstiges", "PultoraServer", host);
        if (!port.isNull())
            f.services.put("Sonstiges", "PultoraPort", port);
        f.services.put("Sonstiges", "ServerActiv", active);
    }
};

TEST_F(ServerLink, TakesTheSenderPlaceOfTheKeypad)
{
    EXPECT_EQ(f.comm.server, &link);
}

TEST_F(ServerLink, LineStateIsPaintedAndRecordedButNotPutIntoThePortTable)
{
    link.IPPort_In_DataIn("SI3;4711", true);
    link.IPPort_In_DataIn("SI80;200", true);
    EXPECT_EQ(painted, (QList<QPair<QByteArray, int>>{{"4711", 3}, {"200", 80}}));
    // Entry 40 holds 4711, yet the received state 3 reaches only the paint callback and leaves the
    // entry at 0.
    EXPECT_EQ(f.comm.state.PortTable.at(40).Status, 0);
    EXPECT_TRUE(f.take().isEmpty());
}

TEST_F(ServerLink, RequestsAreCarriedOutForExtensionsOfThisPortTableOnly)
{
    // The expected output carries the service code 88, the extension 4711, the code 21 followed by
    // a 1, and then the destination 0815. UA and DA below need no destination and end with their
    // own codes, 22 and 27.
    link.IPPort_In_DataIn("UE;4711    0815", true);
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 44 47 41 41", "45 42 41 41", "45 4A 48 41 45", "40 11"}));
    link.IPPort_In_DataIn("UA;4711", true);
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 44 47 41 41", "45 42 42"}));
    link.IPPort_In_DataIn("DA;4711", true);
    EXPECT_EQ(f.take(), (List{"40 12", "45 48 48", "45 44 47 41 41", "45 42 47"}));
    // 4712 is in no entry of the port table. Such a request is well formed, so it is passed over
    // without an error record.
    link.IPPort_In_DataIn("UE;4712    0815", true);
    link.IPPort_In_DataIn("DA;4712", true);
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_TRUE(f.services.errors.empty());
}

TEST_F(ServerLink, MalformedAndHostileLinesAreDroppedWithAnErrorRecord)
{
    const char* lines[] = {"SI9;4711", "SI3;4711]\r\n[Setup", "UE;4711    0815;*21*999", "UE;4711",
                           "UA;4711 ", "DA;47114711471", "UE;4711    012345678901234567890"};
    for (const char* l : lines)
        link.IPPort_In_DataIn(l, true);
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_TRUE(painted.isEmpty());
    // One record per line. The ASSERT also guards the index into the first record below.
    ASSERT_EQ(f.services.errors.size(), std::size(lines));
    EXPECT_EQ(f.services.errors[0].text, "13: Line state not known");
    EXPECT_EQ(f.services.errors[0].source, "IPPort_In_DataIn");
    // The detail is the refused line itself, each byte in hex followed by a colon: 53 49 39 3B is
    // "SI9;", and 34 37 31 31 is "4711".
    EXPECT_EQ(f.services.errors[0].detail, "53:49:39:3B:34:37:31:31:");
}

TEST_F(ServerLink, OtherLinesAndUnfinishedOnesHaveNoEffect)
{
    // An unknown prefix leaves no record, so the single record expected below belongs to the
    // unfinished line.
    link.IPPort_In_DataIn("XY;4711", true);
    link.IPPort_In_DataIn("SI3;4711", false);
    EXPECT_TRUE(painted.isEmpty());
    EXPECT_TRUE(f.take().isEmpty());
    // The unfinished part of an over-long line is reported, as a dropped line.
    ASSERT_EQ(f.services.errors.size(), 1u);
    EXPECT_EQ(f.services.errors[0].source, "IPPort_In_DataIn");
}

TEST_F(ServerLink, ConnectEventsWithAnErrorOnlyWriteARecord)
{
    link.IPPort_out_Connected(10061, "Connection refused");
    link.IPPort_In_Connected(10060, "Timed out");
    ASSERT_EQ(f.services.errors.size(), 2u);
    EXPECT_EQ(f.services.errors[0].text, "10061 Connection refused");
    EXPECT_EQ(f.services.errors[0].source, "IPPort_Out");
    EXPECT_EQ(f.services.errors[0].detail, "");
    EXPECT_EQ(f.services.errors[1].text, "10060 Timed out");
    EXPECT_EQ(f.services.errors[1].source, "IPPort_In");
    // A failed attempt does not start the retry by itself, and the indicator keeps its initial -1
    // instead of being set to 0.
    EXPECT_FALSE(link.IPPortTimer().isActive());
    EXPECT_EQ(f.view.pics[6], -1);
}

TEST_F(ServerLink, ALostConnectionHidesTheIndicatorAndStartsTheTwoSecondRetry)
{
    // Error number 0 means success, whatever the text says.
    link.IPPort_In_Connected(0, "OK");
    EXPECT_EQ(f.view.pics[6], 1);
    link.IPPort_In_Disconnected();
    EXPECT_EQ(f.view.pics[6], 0);
    EXPECT_TRUE(link.IPPortTimer().isActive());
    EXPECT_EQ(link.IPPortTimer().interval(), 2000);
    // Stopped by hand so that the next check proves the sending connection's loss starts the timer
    // on its own.
    link.IPPortTimer().stop();
    link.IPPort_out_Disconnected();
    EXPECT_TRUE(link.IPPortTimer().isActive());
    // Only the sending connection's success stops the retry.
    link.IPPort_In_Connected(0, "OK");
    EXPECT_TRUE(link.IPPortTimer().isActive());
    // The empty host leaves nothing to connect to when the sending connection reports success.
    settings("", "", "1");
    link.IPPort_out_Connected(0, "OK");
    EXPECT_FALSE(link.IPPortTimer().isActive());
}

TEST_F(ServerLink, NoHostNoConnectionWhateverServerActivSays)
{
    // Port and ServerActiv are both valid here, so only the missing host can hold the connection
    // back.
    settings("", "3001", "1");
    link.check_attendant_server(0);
    EXPECT_TRUE(link.IPPort_out().RemoteHost.isEmpty());
    EXPECT_TRUE(f.services.errors.empty());
}

TEST_F(ServerLink, PortsComeFromPultoraPortAndThePortAfterIt)
{
    QTcpServer busy; // a port that answers, so that the attempts end quickly
    ASSERT_TRUE(busy.listen(QHostAddress("127.0.0.31"), 0));
    // With PultoraPort absent, the sending side takes 3001 and the receiving side 3002. Argument 0
    // of the check sets up IPPort_out and 1 sets up IPPort_In.
    settings("127.0.0.31", QByteArray(), "1");
    link.check_attendant_server(0);
    EXPECT_EQ(link.IPPort_out().RemotePort, 3001);
    link.check_attendant_server(1);
    EXPECT_EQ(link.IPPort_In().RemotePort, 3002);
    EXPECT_EQ(link.IPPort_In().RemoteHost, "127.0.0.31");
    EXPECT_EQ(link.IPPort_In().EOL, "\n");
    // Blanks around the number are tolerated: " 4000 " gives 4000 for sending and 4001 for
    // receiving.
    settings("127.0.0.31", " 4000 ", "1");
    link.check_attendant_server(0);
    link.check_attendant_server(1);
    EXPECT_EQ(link.IPPort_out().RemotePort, 4000);
    EXPECT_EQ(link.IPPort_In().RemotePort, 4001);
}

TEST_F(ServerLink, APortOutOfRangeIsAnErrorRecordOfTheCheck)
{
    // 65535 is itself a valid port, but the receiving connection would need 65536. The check
    // refuses the pair before it sets the sending port, which therefore stays 0.
    settings("127.0.0.31", "65535", "1");
    link.check_attendant_server(0);
    ASSERT_EQ(f.services.errors.size(), 1u);
    EXPECT_EQ(f.services.errors[0].text, "6Overflow");
    EXPECT_EQ(f.services.errors[0].source, "check_attendant_server");
    EXPECT_EQ(f.services.errors[0].detail, "127.0.0.31:65535");
    EXPECT_EQ(link.IPPort_out().RemotePort, 0);
}

// A console server that takes both connections and never closes one itself.
struct SilentServer {
    QTcpServer sending, receiving;

    // The link expects the receiving port right after the sending one, so a free pair is needed.
    // The system picks the first port, say 40000, then 40001 is tried; if that is taken, the first
    // is closed and another pick is made, up to 50 times. False also means that the address could
    // not be bound.
    bool listen(const QHostAddress& address)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (!sending.listen(address, 0))
                return false;
            if (receiving.listen(address, sending.serverPort() + 1))
                return true;
            sending.close();
        }
        return false;
    }
};

TEST_F(ServerLink, ServerActivZeroClosesBothConnectionsFromThisSide)
{
    SilentServer server;
    ASSERT_TRUE(server.listen(QHostAddress("127.0.0.34")));
    const QByteArray port = QByteArray::number(server.sending.serverPort());
    settings("127.0.0.34", port, "1");
    link.check_attendant_server(0);
    // Waits for both ends: the indicator shows the console's side, and the pending connection
    // makes sure that nextPendingConnection below does not return null.
    ASSERT_TRUE(waitFor([&] { return f.view.pics[6] == 1 && server.receiving.hasPendingConnections(); }));
    QTcpSocket* toConsole = server.receiving.nextPendingConnection();

    settings("127.0.0.34", port, "0");
    link.check_attendant_server(0);
    EXPECT_FALSE(link.IPPort_out().Connected());
    EXPECT_FALSE(link.IPPort_In().Connected());
    EXPECT_EQ(f.view.pics[6], 0);
    // Closing on purpose must not look like a lost connection, or the retry would open it again.
    EXPECT_FALSE(link.IPPortTimer().isActive());
    // The server still holds its end: what it passes on is no longer carried out.
    toConsole->write("DA;4711\n");
    // Waiting runs the event loop until the server's socket sees the close. A DA line for 4711
    // that was still being handled would have left output by then.
    EXPECT_TRUE(waitFor([&] { return toConsole->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_TRUE(f.services.errors.empty());
}

TEST_F(ServerLink, SendingWhileDownDropsTheLineSilently)
{
    // No connection was opened in this test. The line is neither queued nor reported.
    link.send_BLFInfo("SI3;4711");
    EXPECT_TRUE(f.services.errors.empty());
    EXPECT_TRUE(f.take().isEmpty());
}

} // namespace
} // namespace pultora
