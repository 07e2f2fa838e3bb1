// The raise request against the local socket ends of Qt Network, which the
// earlier program versions spoke: one version still raises the other.
#include "platform/shell/WindowRaise.h"
#include "tests/support/RaiseBesideTheLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <atomic>
#include <QSocketNotifier>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace pultora;

namespace {

struct RuntimeFolder {
    RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path())); }
    ~RuntimeFolder() { qunsetenv("XDG_RUNTIME_DIR"); }
    QTemporaryDir dir;
};

using pultora::test::askBesideTheLoop;

// What a client sends, and the answer it reads back (empty: the server hung up).
QByteArray exchange(const QString& path, const QByteArray& request)
{
    QLocalSocket s;
    s.connectToServer(path);
    if (!s.waitForConnected(1000))
        return "no connection";
    s.write(request);
    s.waitForBytesWritten(1000);
    QByteArray got;
    // Until an answer per request came, or the server hung up.
    while (got.count('\n') < qMax<qsizetype>(1, request.count('\n'))) {
        if (!s.bytesAvailable() && !s.waitForReadyRead(1000))
            break;
        got += s.readAll();
    }
    return got;
}

} // namespace

TEST(WindowRaise, AQtLocalSocketClientIsAnsweredAndRaises)
{
    RuntimeFolder run;
    WindowRaiseServer server;
    ASSERT_TRUE(server.listen("Pultora"));
    int raised = 0;
    QObject::connect(&server, &WindowRaiseServer::raiseRequested, [&] { ++raised; });

    struct Case {
        QByteArray request;
        QByteArray answer;
        int raises;
    } cases[] = {
        {"raise\n", "ok\n", 1},
        {"lower\n", "", 0},                       // anything else is hung up on
        {QByteArray(200, 'r'), "", 0},            // so is a line without end
    };
    for (const Case& c : cases) {
        raised = 0;
        QByteArray got;
        std::atomic<bool> done{false};
        std::thread client([&] {
            got = exchange(WindowRaiseServer::SocketPath("Pultora"), c.request);
            done = true;
        });
        // The client waits on its own; the server needs the loop.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.join();
        EXPECT_EQ(got, c.answer) << c.request.constData();
        EXPECT_EQ(raised, c.raises) << c.request.constData();
    }
}

TEST(WindowRaise, AsksAQtLocalServerThatAnswersOk)
{
    RuntimeFolder run;
    QLocalServer earlier;
    earlier.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(earlier.listen(WindowRaiseServer::SocketPath("Pultora")));
    QByteArray heard;
    QObject::connect(&earlier, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = earlier.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&heard, s] {
            heard += s->readAll();
            if (heard.endsWith('\n'))
                s->write("ok\n");
        });
    });
    EXPECT_TRUE(askBesideTheLoop("Pultora"));
    EXPECT_EQ(heard, "raise\n");
}

TEST(WindowRaise, TheSocketOfADeadProgramIsReplaced)
{
    RuntimeFolder run;
    const QByteArray path = QFile::encodeName(WindowRaiseServer::SocketPath("Pultora"));
    // A socket file nobody listens on any more, as a killed program leaves it.
    const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    ::memcpy(a.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(dead, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(dead);
    ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(path)));
    EXPECT_FALSE(Activate_Window("Pultora"));

    {
        WindowRaiseServer server;
        ASSERT_TRUE(server.listen("Pultora"));
        EXPECT_EQ(QFileInfo(QFile::decodeName(path)).permissions() & (QFile::ReadOther | QFile::WriteOther
                      | QFile::ReadGroup | QFile::WriteGroup), QFile::Permissions());
        int raised = 0;
        QObject::connect(&server, &WindowRaiseServer::raiseRequested, [&] { ++raised; });
        EXPECT_TRUE(askBesideTheLoop("Pultora"));
        EXPECT_EQ(raised, 1);
        // Nothing but the socket is left in the runtime folder.
        EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    }
    // A program that ends takes its socket with it.
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(path)));
}

namespace {

// Idle peers: connected and asking nothing, counted when the server has hung up on them.
struct IdlePeers {
    QList<int> fds;
    explicit IdlePeers(int count)
    {
        const QByteArray path = QFile::encodeName(WindowRaiseServer::SocketPath("Pultora"));
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        ::memcpy(a.sun_path, path.constData(), size_t(path.size()));
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                fds.append(fd);
            else if (fd >= 0)
                ::close(fd);
        }
    }
    ~IdlePeers()
    {
        for (int fd : fds)
            ::close(fd);
    }
    int hungUp() const
    {
        int n = 0;
        for (int fd : fds) {
            pollfd p{fd, POLLIN, 0};
            char c;
            if (::poll(&p, 1, 0) == 1 && ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
                ++n;
        }
        return n;
    }
};

int openHandles()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Counts how often the listener is woken.
struct WakeUps : QObject {
    int count = 0;
    explicit WakeUps(WindowRaiseServer& server)
    {
        for (QSocketNotifier* n : server.findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly))
            n->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::SockAct)
            ++count;
        return false;
    }
};

bool runLoopUntil(const std::function<bool()>& done, const std::function<void()>& eachPass = {})
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (eachPass)
            eachPass();
    }
    return true;
}

} // namespace

TEST(WindowRaise, IdlePeersAreHungUpOnAndNeverHoldMoreThanTheBound)
{
    RuntimeFolder run;
    WindowRaiseLimits limits;
    limits.idleMs = 300;
    limits.maxConnections = 8;
    WindowRaiseServer server(limits);
    ASSERT_TRUE(server.listen("Pultora"));
    int raised = 0;
    QObject::connect(&server, &WindowRaiseServer::raiseRequested, [&] { ++raised; });

    const int before = openHandles();
    IdlePeers peers(40);
    ASSERT_EQ(peers.fds.size(), 40);
    int mostHeld = 0;
    EXPECT_TRUE(runLoopUntil([&] { return peers.hungUp() == 40; },
                             [&] { mostHeld = std::max(mostHeld, openHandles() - before - 40); }));
    EXPECT_LE(mostHeld, limits.maxConnections);
    EXPECT_TRUE(askBesideTheLoop("Pultora"));
    EXPECT_EQ(raised, 1);
}

TEST(WindowRaise, OutOfFileHandlesTheListenerRestsAndTakesThePeersOnceHandlesAreFree)
{
    RuntimeFolder run;
    WindowRaiseLimits limits;
    limits.idleMs = 200;
    limits.maxConnections = 64;
    limits.restMs = 100;
    WindowRaiseServer server(limits);
    ASSERT_TRUE(server.listen("Pultora"));
    WakeUps wakeUps(server);
    IdlePeers peers(30);
    ASSERT_EQ(peers.fds.size(), 30);

    // Three handles left: the server can take three peers at a time.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(openHandles() + 3);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const bool allTaken = runLoopUntil([&] { return peers.hungUp() == 30; });
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_TRUE(allTaken) << peers.hungUp();
    // Ten rounds of three, each after an idle time; a listener woken for the
    // queued peers without end would count in the tens of thousands.
    EXPECT_LT(wakeUps.count, 500);

    int raised = 0;
    QObject::connect(&server, &WindowRaiseServer::raiseRequested, [&] { ++raised; });
    EXPECT_TRUE(askBesideTheLoop("Pultora"));
    EXPECT_EQ(raised, 1);
}
