// How received lines are handed over: in slices, with the event loop running between them.
#include "console/server/ConsoleServerPort.h"
#include "tests/support/WaitFor.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace pultora {
namespace {

QByteArray lines(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "SI3;" + QByteArray::number(1000 + i) + "\n";
    return out;
}

// A port whose slices are measured with a clock that each handled line moves
// on by costMs; what happens is written down in order.
struct Port {
    ConsoleServerPort port;
    qint64 now = 0;
    QList<QByteArray> events;
    int handled = 0;

    explicit Port(qint64 costMs)
    {
        port.EOL = "\n";
        port.setSliceClock([this] { return now; });
        QObject::connect(&port, &ConsoleServerPort::dataIn, [this, costMs](const QByteArray& text, bool) {
            events.append(text);
            ++handled;
            now += costMs;
        });
        QObject::connect(&port, &ConsoleServerPort::disconnected, [this] { events.append("disconnected"); });
    }
};

TEST(ServerPortSlices, ABurstIsHandedOverInSlicesWithTheEventLoopBetween)
{
    struct Case {
        qint64 costMs;   // per line
        int mostPerSlice;
    };
    for (const Case c : {Case{0, 300}, Case{1, ConsoleServerPort::SliceMs}, Case{40, 1}}) {
        Port p(c.costMs);
        // What the event loop does meanwhile: it runs once before the next slice.
        QTimer::singleShot(0, [&] { p.events.append("event loop"); });
        p.port.receive(lines(300));
        EXPECT_GE(p.handled, 1);
        EXPECT_LE(p.handled, c.mostPerSlice) << c.costMs;
        EXPECT_EQ(p.port.waitingLines(), 300 - p.handled);
        ASSERT_TRUE(waitFor([&] { return p.handled == 300; }));
        // Every line once, in order; the loop got its turn right after the first slice.
        QList<QByteArray> expected;
        for (int i = 0; i < 300; ++i)
            expected.append("SI3;" + QByteArray::number(1000 + i));
        const qsizetype loopAt = p.events.indexOf("event loop");
        if (c.costMs > 0)
            EXPECT_LE(loopAt, c.mostPerSlice) << c.costMs;
        p.events.removeAll("event loop");
        EXPECT_EQ(p.events, expected) << c.costMs;
    }
}

TEST(ServerPortSlices, ALineCutBetweenTwoReceptionsIsHandedOverWhole)
{
    Port p(1);
    p.port.receive("SI3;10");
    p.port.receive("01\nSI4;1002\nSI");
    EXPECT_EQ(p.events, (QList<QByteArray>{"SI3;1001", "SI4;1002"}));
}

TEST(ServerPortSlices, DisconnectingDropsTheLinesNotYetHandedOver)
{
    Port p(1);
    QObject::connect(&p.port, &ConsoleServerPort::dataIn, [&](const QByteArray& text, bool) {
        if (text == "SI3;1002")
            p.port.Disconnect();
    });
    p.port.receive(lines(300));
    EXPECT_EQ(p.port.waitingLines(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.events, (QList<QByteArray>{"SI3;1000", "SI3;1001", "SI3;1002"}));
}

TEST(ServerPortSlices, TheOtherSidesDisconnectionComesAfterTheLinesItSentBeforeIt)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        s->write(lines(300));
        s->disconnectFromHost();
    });
    Port p(1);
    p.port.RemoteHost = "127.0.0.1";
    p.port.RemotePort = server.serverPort();
    p.port.Connect();
    ASSERT_TRUE(waitFor([&] { return p.events.contains("disconnected"); }));
    EXPECT_EQ(p.handled, 300);
    EXPECT_EQ(p.events.last(), "disconnected");
}

} // namespace
} // namespace pultora
