/*
 * Connects the client socket to a real Qt server on a loopback address, both in this one thread.
 * The waits on signals run the event loop that serves both ends, so a blocking call in between
 * would stall the peer too. Each test opens its own Pair, sets its spies before the action that
 * raises the signal, and then checks data, state and signal counts.
 */
#include "platform/net/TcpSocket.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using pultora::net::TcpSocket;

namespace {
struct Pair {
    QTcpServer server;
    TcpSocket client;
    // Owned by the server, which deletes it; valid only after open has succeeded.
    QTcpSocket* peer = nullptr;

    void open()
    {
        // Port 0 lets the system pick a free port, read back through serverPort below.
        ASSERT_TRUE(server.listen(QHostAddress("127.0.0.8"), 0));
        QSignalSpy up(&client, &TcpSocket::connected);
        client.connectTo("127.0.0.8", server.serverPort());
        EXPECT_EQ(client.state(), TcpSocket::Connecting);
        ASSERT_TRUE(up.wait(2000));
        // The server may have taken the connection already while the spy waited for the client.
        ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(2000));
        peer = server.nextPendingConnection();
        ASSERT_NE(peer, nullptr);
        EXPECT_EQ(client.state(), TcpSocket::Connected);
    }
};
} // namespace

TEST(TcpSocket, DataTakenByCountAndSentBothWays)
{
    Pair p;
    p.open();
    QSignalSpy arrival(&p.client, &TcpSocket::dataArrival);
    p.peer->write("abcdef");
    ASSERT_TRUE(arrival.wait(2000));
    EXPECT_EQ(p.client.bytesReceived(), 6);
    EXPECT_EQ(p.client.getData(4), QByteArray("abcd"));
    EXPECT_EQ(p.client.getData(), QByteArray("ef"));

    QSignalSpy done(&p.client, &TcpSocket::sendComplete);
    QSignalSpy got(p.peer, &QTcpSocket::readyRead);
    EXPECT_TRUE(p.client.sendData("xyz"));
    ASSERT_TRUE(got.wait(2000));
    EXPECT_EQ(p.peer->readAll(), QByteArray("xyz"));
    // The signal may have come during the wait for the peer's data, so earlier arrivals count as
    // well as a new one.
    EXPECT_GE(done.count() + int(done.wait(500)), 1);
}

TEST(TcpSocket, PeerCloseRaisesClosedButOwnCloseDoesNot)
{
    {
        Pair p;
        p.open();
        QSignalSpy closed(&p.client, &TcpSocket::closed);
        p.peer->disconnectFromHost();
        ASSERT_TRUE(closed.wait(2000));
        EXPECT_EQ(p.client.state(), TcpSocket::Closed);
        EXPECT_FALSE(p.client.sendData("x"));
    }
    {
        Pair p;
        p.open();
        QSignalSpy closed(&p.client, &TcpSocket::closed);
        p.client.close();
        // waitForDisconnected returns false on a socket that is already unconnected, so that state
        // is checked first.
        EXPECT_TRUE(p.peer->state() == QAbstractSocket::UnconnectedState || p.peer->waitForDisconnected(2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(p.client.state(), TcpSocket::Closed);
    }
}

TEST(TcpSocket, ReadBufferBoundsWhatIsHeldAndReadingResumes)
{
    Pair p;
    p.client.setReadBufferSize(4096);
    p.open();
    QByteArray sent;
    // Running numbers make each stretch of the stream different, so lost or swapped pieces show in
    // the comparison.
    for (int i = 0; sent.size() < 1024 * 1024; ++i)
        sent += QByteArray::number(i) + ';';
    QSignalSpy arrival(&p.client, &TcpSocket::dataArrival);
    p.peer->write(sent);
    ASSERT_TRUE(arrival.wait(2000));
    // Time for the peer's bytes to reach the client's side.
    QTest::qWait(100);
    EXPECT_LE(p.client.bytesReceived(), 4096);

    // Taking the bytes in small pieces lets the socket read on, in order.
    QByteArray got;
    qint64 most = 0;
    QDeadlineTimer deadline(10000);
    // The deadline ends the loop if the socket stops reading on after its buffer was full.
    while (got.size() < sent.size() && !deadline.hasExpired()) {
        got += p.client.getData(1000);
        most = qMax(most, p.client.bytesReceived());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_LE(most, 4096);
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent);
}
