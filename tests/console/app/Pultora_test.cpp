// The real program in a program folder and a user environment of its own.
#include "platform/shell/WindowRaise.h"
#include "platform/trace/RuntimeDir.h"
#include "tests/sim/TelSim.h"
#include "tests/support/OrdinaryUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>

namespace {

class PultoraRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder of the build: build/tests/.. /bin.
        QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
        if (bin.isEmpty())
            bin = QCoreApplication::applicationDirPath() + "/../bin";
        ASSERT_TRUE(QDir(tmp.path()).mkpath("bin/Language"));
        ASSERT_TRUE(QFile::copy(bin + "/Pultora", program()));
        for (const char* f : {"Language/Language.cfg", "Language/English.dll", "vf.adb"})
            ASSERT_TRUE(QFile::copy(bin + "/" + f, tmp.path() + "/bin/" + f)) << f;
        QDir(tmp.path()).mkpath("home");
        QDir(tmp.path()).mkpath("run");
        QFile::setPermissions(tmp.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", tmp.path() + "/home");
        env.insert("XDG_CONFIG_HOME", tmp.path() + "/home/.config");
        env.insert("XDG_RUNTIME_DIR", tmp.path() + "/run");
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    QString program() const { return tmp.path() + "/bin/Pultora"; }
    QByteArray log() const
    {
        QFile f(tmp.path() + "/bin/Log.trc");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void start(QProcess& p) const
    {
        p.setProcessEnvironment(env);
        p.setProgram(program());
        p.start();
    }
    static bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 15000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    QTemporaryDir tmp;
    QProcessEnvironment env;
};

} // namespace

TEST_F(PultoraRun, StartsOnceRaisesOnSecondStartAndLogsItsEnd)
{
    QProcess first;
    start(first);
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return log().contains("Start Attendant: "); })) << first.readAllStandardError().constData();

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(log().count("Start Attendant: "), 1);   // the second start writes nothing

    // The running console answers a raise request under its title.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path() + "/run"));
    EXPECT_TRUE(pultora::Activate_Window("Pultora 2.0"));
    qunsetenv("XDG_RUNTIME_DIR");

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(15000));
    const QByteArray l = log();
    EXPECT_TRUE(l.startsWith("Start Attendant: ")) << l.constData();
    // The start and close lines, each ended by CR LF (error records may stand between them).
    QList<QByteArray> lines;
    for (const QByteArray& line : l.split('\n'))
        if (line.startsWith("Start Attendant: ") || line.startsWith("Close Attendant: "))
            lines << line;
    ASSERT_EQ(lines.size(), 2) << l.constData();
    EXPECT_TRUE(l.endsWith("\r\n"));
    EXPECT_TRUE(lines[1].startsWith("Close Attendant: "));
    EXPECT_TRUE(lines[1].endsWith("\r"));
    EXPECT_TRUE(lines[1].contains('-'));

    // Start-up stored the phone-book path as a full path.
    QFile ini(tmp.path() + "/home/.config/Pultora/Pultora 2.0.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("Database=" + QFile::encodeName(tmp.path() + "/bin/vf.adb")));
}

TEST_F(PultoraRun, StaleLockOfAKilledConsoleIsTakenOver)
{
    QProcess first;
    start(first);
    ASSERT_TRUE(waitFor([&] { return log().contains("Start Attendant: "); }));
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(15000));

    QProcess again;
    start(again);
    ASSERT_TRUE(waitFor([&] { return log().count("Start Attendant: ") == 2; }));
    ::kill(static_cast<pid_t>(again.processId()), SIGTERM);
    ASSERT_TRUE(again.waitForFinished(15000));
    EXPECT_TRUE(log().contains("Close Attendant: "));
}

// An operator whose own runtime folder others may enter: the console ends
// with a non-zero status and a record in the log, not as a second start does.
TEST_F(PultoraRun, WithoutAPrivateRuntimeFolderEndsWithAnErrorStatus)
{
    if (pultora::test::RunsAsRoot()) {
        // The program folder and home become the operator's.
        const passwd* pw = ::getpwnam(pultora::test::OrdinaryUserName);
        ASSERT_NE(pw, nullptr);
        const QString owner = QString::number(pw->pw_uid) + ":" + QString::number(pw->pw_gid);
        ASSERT_EQ(QProcess::execute("chown", {"-R", owner, tmp.path()}), 0);
    }
    pultora::test::AsOrdinaryUser([&] {
        QTemporaryDir temp;
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const QString folder = pultora::UserRuntimeDir();
        ASSERT_FALSE(folder.isEmpty());
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadGroup | QFile::ExeGroup));
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", temp.path());
        QProcess console;
        start(console);
        ASSERT_TRUE(console.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return log().contains("Kuv ERR: The console cannot start: "); }))
            << console.readAllStandardError().constData();
        // Nobody here answers its message: the stop request closes it.
        ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
        ASSERT_TRUE(console.waitForFinished(15000));
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(console.exitCode(), 0);
        EXPECT_TRUE(log().contains(QFile::encodeName(folder))) << log().constData();
        EXPECT_FALSE(log().contains("Start Attendant")) << log().constData();
    });
}

namespace {

// The shared libraries mapped into a running process.
QByteArray mappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace

// The directory libraries come with the first search or the first opening of
// the own phone book, not with the start: with a phone book that is not the
// own one, a started console has neither.
TEST_F(PultoraRun, StartsWithoutTheDirectoryLibraries)
{
    QDir(tmp.path()).mkpath("home/.config/Pultora");
    QFile ini(tmp.path() + "/home/.config/Pultora/Pultora 2.0.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Sonstiges]\nUsedPhoneBook=1\n");
    ini.close();
    QProcess console;
    start(console);
    ASSERT_TRUE(waitFor([&] { return log().contains("Start Attendant: "); }));
    QThread::msleep(1500); // past the load's pause, into the event loop
    const QByteArray maps = mappedLibraries(console.processId());
    ASSERT_TRUE(maps.contains("libQt6Widgets")) << "no map read";
    EXPECT_FALSE(maps.contains("/libldap")) << maps.constData();
    EXPECT_FALSE(maps.contains("/liblber")) << maps.constData();
    EXPECT_FALSE(maps.contains("/libsqlite3")) << maps.constData();
    ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
    ASSERT_TRUE(console.waitForFinished(15000));
}

namespace {

// Waits with events running (the simulated system lives in this process).
bool waitWithEvents(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

} // namespace

TEST_F(PultoraRun, LogsOnToTheTelephoneSystemAndTakesAnOfferedCall)
{
    // The simulated system on a loopback address of its own.
    std::unique_ptr<telsim::TelSim> sim;
    quint32 a = QHostAddress(QStringLiteral("127.77.%1.1").arg(1 + QCoreApplication::applicationPid() % 250))
                    .toIPv4Address();
    for (int attempt = 0; attempt < 50 && !sim; ++attempt, ++a) {
        sim = std::make_unique<telsim::TelSim>(QHostAddress(a));
        if (!sim->start())
            sim.reset();
    }
    ASSERT_TRUE(sim);

    // The rest of the program folder: the log-on constant, the utility library, the controls.
    QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
    for (const char* f : {"kuvcrypt.ini", "libkuvsoft.so", "libKuvButton.so", "libKnopra10.so", "libplatform_com.so"})
        if (QFileInfo::exists(bin + "/" + f))
            ASSERT_TRUE(QFile::copy(bin + "/" + f, tmp.path() + "/bin/" + f)) << f;
    QDir().mkpath(tmp.path() + "/home/.config/Pultora");
    QFile ini(tmp.path() + "/home/.config/Pultora/Pultora 2.0.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Setup]\r\nUsedPort=6\r\nZOVR=" + sim->address().toString().toLatin1() +
              "\r\nUsed-Number=12\r\nUsed-PSW=secret\r\n[Sonstiges]\r\nStatistik=1\r\nShow=0\r\n");
    ini.close();
    // No keyring here: the plain password is used as it is.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("DISPLAY");

    QProcess console;
    start(console);
    ASSERT_TRUE(console.waitForStarted());
    ASSERT_TRUE(waitWithEvents([&] { return sim->loggedOn(); })) << log().constData();
    // End of set-up: without a port table file the console asks for the port list.
    ASSERT_TRUE(waitWithEvents([&] { return sim->exchange.updateRequests == 1; })) << log().constData();
    EXPECT_GE(sim->exchange.setupRequests, 1);
    const QString ports = tmp.path() + "/bin/PULTOVPL.cfg";
    EXPECT_TRUE(QFileInfo::exists(ports));

    // The offered call reaches the call bar, and its statistics line is written.
    sim->offerCall(148, 11, "0891234");
    const QString statistics = tmp.path() + "/bin/Statistic.txt";
    const auto statisticsText = [&] {
        QFile f(statistics);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_TRUE(waitWithEvents([&] { return statisticsText().contains("0891234,Meier,100,"); }))
        << statisticsText().constData() << log().constData();
    EXPECT_FALSE(log().contains("Make_Setup")) << log().constData();

    ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
    ASSERT_TRUE(waitWithEvents([&] { return console.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(sim->exchange.attendantEnded);
    EXPECT_TRUE(log().contains("Close Attendant: "));
    // The port list of the run is kept for the next start.
    QFile portFile(ports);
    ASSERT_TRUE(portFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(portFile.readAll().contains("Zentrale"));
}
