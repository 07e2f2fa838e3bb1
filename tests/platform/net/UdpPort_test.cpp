/*
 * Exchanges datagrams between the port and a plain Qt socket on loopback, then checks the
 * refusals. The remote host and port are set before a send, and the port must be active for it to
 * go out.
 */
#include "platform/net/UdpPort.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>
#include <gtest/gtest.h>

using pultora::net::UdpPort;

TEST(UdpPort, SendsToRemoteAndReportsSenderOfReply)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress("127.0.0.7"), 0));

    UdpPort port;
    port.setRemoteHost("127.0.0.7");
    port.setRemotePort(peer.localPort());
    port.setActive(true);
    ASSERT_TRUE(port.active());
    // The explicit length is needed because the data begins with a zero byte.
    ASSERT_TRUE(port.send(QByteArray("\x00\x05\x01", 3)));

    ASSERT_TRUE(peer.waitForReadyRead(2000));
    const QNetworkDatagram got = peer.receiveDatagram();
    EXPECT_EQ(got.data(), QByteArray("\x00\x05\x01", 3));
    EXPECT_EQ(got.senderPort(), port.localPort());

    QSignalSpy in(&port, &UdpPort::dataIn);
    peer.writeDatagram(QByteArray("ok"), QHostAddress::LocalHost, port.localPort());
    ASSERT_TRUE(in.wait(2000));
    EXPECT_EQ(in.at(0).at(0).toByteArray(), QByteArray("ok"));
    EXPECT_EQ(in.at(0).at(1).toByteArray(), QByteArray("127.0.0.7"));
    EXPECT_EQ(in.at(0).at(2).value<quint16>(), peer.localPort());
}

TEST(UdpPort, InactiveOrBadHostSendsNothingAndReportsError)
{
    UdpPort port;
    port.setRemoteHost("127.0.0.1");
    port.setRemotePort(9);
    QSignalSpy err(&port, &UdpPort::error);
    EXPECT_FALSE(port.send("x"));
    port.setActive(true);
    port.setRemoteHost("not an address");
    EXPECT_FALSE(port.send("x"));
    // One error for the inactive port, one for the bad host.
    EXPECT_EQ(err.count(), 2);
    port.setActive(false);
    EXPECT_FALSE(port.active());
    EXPECT_EQ(port.localPort(), 0);
}
