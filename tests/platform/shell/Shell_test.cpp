/*
 * Runs the shell helpers against the real system: a program started through /bin/sh that leaves
 * its argument in a file, and a raise request sent over a socket in a temporary runtime folder.
 * The raise case needs the server's event loop and the blocking request at the same time, so the
 * request runs on a second thread while the test thread processes events.
 */
#include "tests/support/RecordingShell.h"
#include "platform/shell/WindowRaise.h"
#include "platform/shell/XdgShell.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

using namespace pultora;

TEST(XdgShell, RefusesWhatXdgOpenWouldReadAsAnOption)
{
    XdgShell shell;
    EXPECT_FALSE(shell.Open(""));
    EXPECT_FALSE(shell.Open("--manual"));
    EXPECT_FALSE(shell.StartDetached("", {}));
}

TEST(XdgShell, StartsAProgramWithItsArgumentsUnparsed)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/out";
    XdgShell shell;
    // One argument holding shell syntax arrives as it was given.
    ASSERT_TRUE(shell.StartDetached("/bin/sh", {"-c", "printf %s \"$1\" > \"$2\"", "sh", "a b; $(x) `y`", out}));
    QFile f(out);
    // The redirection creates the file before printf fills it, so its existence alone is not
    // enough; the wait ends at the first byte or after 200 rounds of 10 ms, about 2 s.
    for (int i = 0; i < 200 && !(QFileInfo(out).exists() && QFileInfo(out).size() > 0); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "a b; $(x) `y`");
}

TEST(WindowRaise, RaiseRequestReachesTheListeningProgram)
{
    QTemporaryDir run;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
    const QByteArray title = "Statistics / 1801";
    EXPECT_FALSE(Activate_Window(title));   // nobody listens

    WindowRaiseServer server;
    ASSERT_TRUE(server.listen(title));
    EXPECT_TRUE(WindowRaiseServer::SocketPath(title).startsWith(run.path() + "/"));
    EXPECT_EQ(QFileInfo(WindowRaiseServer::SocketPath(title)).permissions() & (QFile::ReadOther | QFile::WriteOther
                  | QFile::ReadGroup | QFile::WriteGroup), QFile::Permissions());
    int raised = 0;
    QObject::connect(&server, &WindowRaiseServer::raiseRequested, [&] { ++raised; });
    // The asking side blocks while it waits: run it beside this event loop.
    std::atomic<int> answer{-1};
    std::thread asker([&] { answer = Activate_Window(title) ? 1 : 0; });
    // -1 stands for no answer yet; 0 and 1 both end the loop, so a refused request fails below
    // instead of hanging here.
    while (answer < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    asker.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Activate_Window("another title"));
    qunsetenv("XDG_RUNTIME_DIR");
}
