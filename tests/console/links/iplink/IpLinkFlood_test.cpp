// A gateway that sends more than the console takes: the link holds a few
// messages and the socket a bounded read-ahead; the rest stays with TCP, and
// frames of other kinds are passed over as they arrive, however many.
#include "tests/console/links/iplink/IpLinkFixture.h"

using namespace iplinktest;
using pultora::BrontalIpLink;

namespace {

// The line state of port p (7E 1F), state 3.
QByteArray lineState(int port)
{
    return QByteArray::fromHex("7E1F04") + telsim::be16(port) + QByteArray::fromHex("0003");
}

class IpLinkFlood : public IpLinkTest {
protected:
    // Received bytes held on the console's side: by the link and by its socket.
    qsizetype held() { return link.PendingBytes() + link.Winsock1().bytesReceived(); }
    static constexpr qsizetype kMostHeld = BrontalIpLink::kHeldBytes + BrontalIpLink::kSocketReadBuffer;
};

} // namespace

TEST_F(IpLinkFlood, LongFramesOfOtherKindsArePassedOverAndMessagesAfterThemArriveInOrder)
{
    logOn();
    QByteArray stream = telsim::tcpFrame(22, lineState(1)) + telsim::tcpFrame(22, lineState(2));
    // Each kind but attendant data, with the longest payload a header can give.
    const int kinds[] = {0, 2, 7, 8, 15, 99};
    const QByteArray payload(0xFFFF, '\x5A');
    for (int i = 0; i < 200; ++i)
        stream += telsim::tcpFrame(kinds[i % 6], payload);
    stream += telsim::tcpFrame(22, lineState(3)) + telsim::tcpFrame(22, lineState(4));
    sim.sendRaw(stream);

    qsizetype most = 0;
    ASSERT_TRUE(waitFor([&] {
        most = qMax(most, held());
        return received.size() == 4;
    }, 20000)) << received.size() << " messages, " << held() << " bytes held";
    EXPECT_LE(most, kMostHeld);
    const QList<QByteArray> expected = {char(0xBD) + lineState(1), char(0xBD) + lineState(2),
                                        char(0xBD) + lineState(3), char(0xBD) + lineState(4)};
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(link.CtiLoggedOn());
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(services.errors.empty());
}

TEST_F(IpLinkFlood, MessagesBeyondTheBoundWaitWithTheSocketAndComeInOrder)
{
    logOn();
    link.Time1GetIP().stop(); // ticks by hand
    const int count = 8000;   // 152 000 bytes: more than link and socket hold together
    QList<QByteArray> messages;
    for (int port = 0; port < count; ++port)
        messages << lineState(port);
    sim.sendAttendant(messages);

    ASSERT_TRUE(waitFor([&] { return held() >= BrontalIpLink::kHeldBytes; }));
    QTest::qWait(100); // what more would come, has come
    EXPECT_LE(link.PendingBytes(), BrontalIpLink::kHeldBytes + 19);
    EXPECT_LE(held(), kMostHeld + 19);

    // The reader takes one per tick; each tick lets more in.
    qsizetype most = 0;
    for (int tick = 0; tick < 4 * count && received.size() < count; ++tick) {
        link.Time1GetIP_Timer();
        QCoreApplication::processEvents();
        most = qMax(most, held());
    }
    ASSERT_EQ(received.size(), count);
    EXPECT_LE(most, kMostHeld + 19);
    for (int port = 0; port < count; ++port)
        ASSERT_EQ(received[port], char(0xBD) + lineState(port)) << port;
    EXPECT_EQ(losses, 0);
}
