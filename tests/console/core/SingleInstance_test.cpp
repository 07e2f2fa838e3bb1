// One console per user, not per machine: two operators of one machine, without
// a session runtime folder, each run their own console at the same time.
#include "console/core/SingleInstance.h"
#include "platform/shell/WindowRaise.h"
#include "tests/support/RaiseBesideTheLoop.h"
#include "tests/support/OrdinaryUser.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace pultora;

namespace {

const QByteArray kTitle = "Pultora 2.0";

// One byte through a pipe; false when none came within the time.
bool await(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    return ::poll(&p, 1, ms) == 1 && ::read(fd, &c, 1) == 1;
}

void notify(int fd)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
}

using pultora::test::askBesideTheLoop;

// A folder of the temporary folder, made as root and given to a user.
void makeOwned(const QString& path, const char* user)
{
    const passwd* pw = ::getpwnam(user);
    ASSERT_NE(pw, nullptr);
    const QByteArray p = QFile::encodeName(path);
    ASSERT_EQ(::mkdir(p.constData(), 0700), 0);
    ASSERT_EQ(::chown(p.constData(), pw->pw_uid, pw->pw_gid), 0);
}

} // namespace

TEST(SingleInstance, TwoUsersEachTakeTheirOwnLockAndRaiseSocketAtOnce)
{
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    if (test::RunsAsRoot()) {
        // The folders each user's runtime folder was once named after, each made
        // by the other user first.
        makeOwned(shared.path() + "/runtime-" + test::OrdinaryUserName, test::SecondUserName);
        makeOwned(shared.path() + "/runtime-" + test::SecondUserName, test::OrdinaryUserName);
    }
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);

    // The first operator's console holds its lock until the second one's has
    // started (its raise socket goes unserved: this thread runs no event loop).
    std::thread first([&] {
        test::AsOrdinaryUser([&] {
            qputenv("TMPDIR", QFile::encodeName(shared.path()));
            SingleInstance console;
            EXPECT_EQ(console.Acquire(kTitle), SingleInstance::Acquired);
            notify(ready[1]);
            EXPECT_TRUE(await(done[0], 60000));
        });
    });
    const bool firstRuns = await(ready[0], 60000);
    EXPECT_TRUE(firstRuns) << "the first console did not start";
    if (firstRuns) {
        test::AsSecondUser([&] {
            qputenv("TMPDIR", QFile::encodeName(shared.path()));
            SingleInstance console;
            int raised = 0;
            QObject::connect(&console, &SingleInstance::raiseRequested, [&] { ++raised; });
            ASSERT_EQ(console.Acquire(kTitle), SingleInstance::Acquired);
            // A start of the second operator reaches the second operator's console.
            EXPECT_TRUE(askBesideTheLoop(kTitle));
            EXPECT_EQ(raised, 1);
        });
    }
    notify(done[1]);
    first.join();
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}
