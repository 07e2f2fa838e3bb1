#include "platform/net/TcpSocket.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using pultora::net::TcpSocket;

namespace {
struct Pair {
    QTcpServer server;
    TcpSocket client;
    QTcpSocket* peer = nullptr;

    void open()
    {
        ASSERT_TRUE(server.listen(QHostAddress("127.0.0.8"), 0));
        QSignalSpy up(&client, &TcpSocket::connected);
        client.connectTo("127.0.0.8", server.serverPort());
        EXPECT_EQ(client.state(), TcpSocket::Connecting);
        ASSERT_TRUE(up.wait(2000));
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
        EXPECT_TRUE(p.peer->state() == QAbstractSocket::UnconnectedState || p.peer->waitForDisconnected(2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(p.client.state(), TcpSocket::Closed);
    }
}
