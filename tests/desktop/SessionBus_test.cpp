// The real console on a desktop that has no session bus: the display is set,
// DBUS_SESSION_BUS_ADDRESS is not. The log-on reads the password through the
// keyring path, which must count the keyring as not running at once and must
// leave nothing behind (no bus launched for the display, no keyring daemon).
#include "tests/desktop/DesktopConsole.h"

#include <QDir>
#include <QFile>
#include <csignal>

namespace desktop {
namespace {

class NoSessionBus : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QProcessEnvironment env = console.processEnvironment();
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        console.setProcessEnvironment(env);
    }

    void TearDown() override
    {
        DesktopConsole::TearDown();
        // Whatever is left must not outlive the test either.
        for (const Process& p : ofThisHome())
            ::kill(pid_t(p.pid), SIGKILL);
    }

    struct Process {
        qint64 pid;
        QByteArray name;
    };

    // The processes that carry this test's home in their environment: the
    // console and whatever it started, and what those started in turn.
    QList<Process> ofThisHome() const
    {
        const QByteArray home = "HOME=" + QFile::encodeName(dir.filePath("home"));
        QList<Process> found;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number)
                continue;
            QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
            if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(home))
                continue;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
            found << Process{pid, comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray()};
        }
        return found;
    }
};

TEST_F(NoSessionBus, TheKeyringCountsAsNotRunningAndNothingOutlivesTheConsole)
{
    writeSettings();   // the IP link, with the password plain in the settings file
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u) << "no log-on";
    // The plain password was used and stays; the log says why it was not moved.
    EXPECT_EQ(setting("Setup", "Used-PSW"), "secret");
    const QByteArray log = file("Log.trc");
    EXPECT_TRUE(log.contains("No session bus")) << log.constData();
    EXPECT_FALSE(log.contains("did not answer in time")) << log.constData();

    ASSERT_TRUE(closeConsole(main));
    // A daemon started on the way would still be there now.
    QList<Process> left;
    waitFor([&] {
        left = ofThisHome();
        return false;
    }, 2000);
    QByteArray names;
    for (const Process& p : left)
        names += p.name + "(" + QByteArray::number(p.pid) + ") ";
    EXPECT_TRUE(left.isEmpty()) << names.constData();
}

} // namespace
} // namespace desktop
