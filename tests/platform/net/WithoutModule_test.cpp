// A program that does not link Qt Network: its start (the raise server, the
// sockets made but not used) loads neither Qt Network nor the network module,
// and a socket used without the module in the program folder says why.
#include "platform/net/TcpSocket.h"
#include "platform/net/UdpPort.h"
#include "platform/shell/WindowRaise.h"
#include "platform/trace/TraceViewerClient.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

// Whether a library of this name is mapped into the process.
bool loaded(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// The program folder is an empty one: this program's own folder has no module either.
class WithoutModule : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir empty;
        qputenv("PULTORA_BIN_DIR", QFile::encodeName(empty.path()));
    }
};

} // namespace

TEST_F(WithoutModule, AStartLoadsNoNetworkLibrary)
{
    QTemporaryDir run;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
    WindowRaiseServer raise;
    ASSERT_TRUE(raise.listen("Pultora"));
    net::TcpSocket tcp;
    net::UdpPort udp;
    TraceViewerClient viewer(run.path() + "/MyIncomingMessage");
    EXPECT_EQ(tcp.state(), net::TcpSocket::Closed);
    EXPECT_FALSE(udp.active());
    EXPECT_FALSE(tcp.sendData("x"));
    EXPECT_EQ(tcp.getData(), QByteArray());
    EXPECT_FALSE(loaded("libQt6Network.so.6"));
    EXPECT_FALSE(loaded("libPultoraNet.so"));
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST_F(WithoutModule, SocketsSayTheModuleIsMissing)
{
    net::TcpSocket tcp;
    QSignalSpy tcpError(&tcp, &net::TcpSocket::error);
    tcp.connectTo("127.0.0.1", 9);
    ASSERT_TRUE(tcpError.count() == 1 || tcpError.wait(2000));
    EXPECT_EQ(tcpError.at(0).at(0).toInt(), -1);
    EXPECT_TRUE(tcpError.at(0).at(1).toByteArray().startsWith("The network module cannot be loaded: libPultoraNet.so"))
        << tcpError.at(0).at(1).toByteArray().constData();
    EXPECT_EQ(tcp.state(), net::TcpSocket::Closed);

    net::UdpPort udp;
    QSignalSpy udpError(&udp, &net::UdpPort::error);
    udp.setActive(true);
    EXPECT_FALSE(udp.active());
    ASSERT_EQ(udpError.count(), 1);
    EXPECT_TRUE(udpError.at(0).at(1).toByteArray().startsWith("The network module cannot be loaded"));
    EXPECT_FALSE(udp.send("x"));

    QTemporaryDir dir;
    TraceViewerClient viewer(dir.path() + "/MyIncomingMessage");
    EXPECT_FALSE(viewer.write("dropped"));
    EXPECT_FALSE(loaded("libQt6Network.so.6"));
}
