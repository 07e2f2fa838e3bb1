// The programs of the system on a desktop that has no session bus: the display
// is set, DBUS_SESSION_BUS_ADDRESS is not and the runtime folder holds no user
// bus. None of them may leave anything behind (no bus launched for the
// display, no keyring daemon); the console's log-on reads the password
// through the keyring path, which must count the keyring as not running at once.
// And what the console starts gets the bus variable as the console's parent set
// it, not the console's own refusal of a bus.
#include "tests/desktop/DesktopConsole.h"

#include <QDir>
#include <QFile>
#include <csignal>

namespace desktop {
namespace {

struct Program {
    const char* name;   // the case's name
    QString file;       // in the program folder
    QString argument;   // in the program folder; empty: none
    QString title;      // of its window
};

void PrintTo(const Program& p, std::ostream* os)
{
    *os << p.name;
}

const QString kConsole = QStringLiteral("Pultora");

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
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished(5000);
        }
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
    // program and whatever it started, and what those started in turn.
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

    // Starts the program (the console: up to its log-on) and waits for its window.
    quint64 start(const Program& p)
    {
        if (p.file == kConsole)
            return startConsole();
        installProgram(p.file, other);
        if (HasFatalFailure())
            return 0;
        if (!p.argument.isEmpty())
            other.setArguments({dir.filePath("bin/" + p.argument)});
        other.start();
        return other.waitForStarted(10000) ? x.findWindow(p.title) : 0;
    }

    QProcess other;
};

class NoSessionBusPrograms : public NoSessionBus, public ::testing::WithParamInterface<Program> {};

TEST_P(NoSessionBusPrograms, NothingOutlivesTheProgram)
{
    const Program& p = GetParam();
    writeSettings(); // the IP link, with the password plain in the settings file
    QFile stats(dir.filePath("bin/Statistic.txt"));
    ASSERT_TRUE(stats.open(QIODevice::WriteOnly));
    stats.write("1,101,----->,102,17.12.2026,10:15:00\r\n");
    stats.close();

    const quint64 window = start(p);
    ASSERT_NE(window, 0u) << "no window";
    if (p.file == kConsole) {
        // The plain password was used and stays; the log says why it was not moved.
        EXPECT_EQ(setting("Setup", "Used-PSW"), "secret");
        const QByteArray log = file("Log.trc");
        EXPECT_TRUE(log.contains("No session bus")) << log.constData();
        EXPECT_FALSE(log.contains("did not answer in time")) << log.constData();
        ASSERT_TRUE(closeConsole(window));
    } else {
        ASSERT_TRUE(x.activate(window) && x.type({QStringLiteral("alt+F4")}));
        ASSERT_TRUE(waitFor([&] { return other.state() == QProcess::NotRunning; }));
    }

    // A daemon started on the way would still be there now.
    QList<Process> left;
    waitFor([&] {
        left = ofThisHome();
        return false;
    }, 2000);
    QByteArray names;
    for (const Process& l : left)
        names += l.name + "(" + QByteArray::number(l.pid) + ") ";
    EXPECT_TRUE(left.isEmpty()) << names.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NoSessionBusPrograms,
    ::testing::Values(Program{"Console", kConsole, QString(), QString()},
                      Program{"Justor", QStringLiteral("Justor"), QString(), QStringLiteral("^Justor: Pultora 2\\.0$")},
                      Program{"StatisticsViewer", QStringLiteral("Statistic.dll"), QStringLiteral("Language/English.dll"),
                              QStringLiteral("^Call statistics$")}),
    [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

// The console's parent: no variable, an empty one, or the bus refused on purpose.
struct ParentBus {
    const char* name;
    const char* address; // nullptr: not set
};

void PrintTo(const ParentBus& b, std::ostream* os)
{
    *os << (b.address ? b.address : "(unset)");
}

class StartedPrograms : public NoSessionBus, public ::testing::WithParamInterface<ParentBus> {
protected:
    void SetUp() override
    {
        NoSessionBus::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The help is opened through xdg-open: a stand-in on the path writes
        // down the bus variable it got.
        standIn("xdg-open", "#!/bin/sh\nif [ -n \"${DBUS_SESSION_BUS_ADDRESS+x}\" ]; then v=\"set:$DBUS_SESSION_BUS_ADDRESS\";"
                            " else v=unset; fi\nprintf '%s\\n' \"$v\" > '" + dir.filePath("bus.part").toUtf8() +
                                "' && mv '" + dir.filePath("bus.part").toUtf8() + "' '" + dir.filePath("bus").toUtf8() + "'\n");
        QProcessEnvironment env = console.processEnvironment();
        if (GetParam().address)
            env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(GetParam().address));
        console.setProcessEnvironment(env);
    }
};

TEST_P(StartedPrograms, GetTheBusVariableAsTheConsolesParentSetIt)
{
    writeSettings();
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u) << "no log-on";
    ASSERT_TRUE(x.activate(main) && x.type({QStringLiteral("F1")}));
    QFile seen(dir.filePath("bus"));
    ASSERT_TRUE(waitFor([&] { return seen.exists(); })) << "the help was not opened";
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    const char* address = GetParam().address;
    EXPECT_EQ(seen.readAll().trimmed(), address ? "set:" + QByteArray(address) : QByteArray("unset"));
    ASSERT_TRUE(closeConsole(main));
}

INSTANTIATE_TEST_SUITE_P(ParentBuses, StartedPrograms,
                         ::testing::Values(ParentBus{"Unset", nullptr}, ParentBus{"Empty", ""},
                                           ParentBus{"Refused", "disabled:"}),
                         [](const ::testing::TestParamInfo<ParentBus>& info) { return std::string(info.param.name); });

} // namespace
} // namespace desktop
