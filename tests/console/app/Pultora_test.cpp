// The real program in a program folder and a user environment of its own.
#include "platform/shell/WindowRaise.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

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
        for (const char* f : {"Language/Language.cfg", "Language/English.dll"})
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
