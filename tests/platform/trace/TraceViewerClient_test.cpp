/*
 * Plays a trace viewer with a local server and checks which lines the client delivers and in what
 * form. One client outlives two viewers on the same path, so it has to notice that the first has
 * gone and connect anew to the second. What arrives is gathered by signal handlers, so it is
 * compared with a macro that keeps the event loop running.
 */
#include "platform/trace/RuntimeDir.h"
#include "platform/trace/TraceViewerClient.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

// A trace viewer: collects what arrives on its socket.
struct Viewer {
    explicit Viewer(const QString& path)
    {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        EXPECT_TRUE(server.listen(path));
        QObject::connect(&server, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* s = server.nextPendingConnection())
                QObject::connect(s, &QLocalSocket::readyRead, [this, s] { received += s->readAll(); });
        });
    }
    QLocalServer server;
    QByteArray received;
};

} // namespace

TEST(TraceViewerClient, LinesReachARunningViewerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/MyIncomingMessage";
    TraceViewerClient client(path);
    EXPECT_FALSE(client.write("before the viewer"));   // dropped

    {
        Viewer viewer(path);
        EXPECT_TRUE(client.write("12:00:01\t:Kuv TX 1: \tBD:40:12:"));
        EXPECT_TRUE(client.write(""));                  // an empty line arrives as one blank
        // CR and LF each become one blank, so the text stays a single line with two blanks in it.
        EXPECT_TRUE(client.write("two\r\nlines"));
        QTRY_COMPARE(viewer.received, QByteArray("12:00:01\t:Kuv TX 1: \tBD:40:12:\n \ntwo  lines\n"));
    }
    // The viewer closed: the next lines are dropped until one listens again.
    QTest::qWait(20);
    // The result of the first write after the close is left open; only the second must report the
    // loss.
    client.write("lost");
    EXPECT_FALSE(client.write("lost too"));
    Viewer later(path);
    EXPECT_TRUE(client.write("again"));
    QTRY_COMPARE(later.received, QByteArray("again\n"));
}

TEST(TraceViewerClient, DefaultSocketIsInTheUsersRuntimeFolder)
{
    EXPECT_EQ(TraceViewerClient::DefaultSocketPath(), UserRuntimeDir() + "/MyIncomingMessage");
}
