#include "tests/desktop/DesktopConsole.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace desktop {
namespace {

// An empty PULTORA_BIN_DIR counts as unset; the build's bin folder is then looked up beside the
// folder of the test program.
QString binDir()
{
    const QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
    return bin.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin" : bin;
}

// A loopback address of its own: tests run side by side, and each system needs port 5100.
std::unique_ptr<telsim::TelSim> startSim(QByteArray* address)
{
    const uint h = qHash(QCoreApplication::applicationPid()) ^ qHash(QByteArray(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // With h % 50 = 7 and (h >> 8) % 250 = 19 this gives 127.107.20.1. Process id and test name
    // both enter the hash, so parallel runs of one test usually start at different addresses.
    quint32 a = QHostAddress(QStringLiteral("127.%1.%2.1").arg(100 + h % 50).arg(1 + (h >> 8) % 250)).toIPv4Address();
    // Where start() fails, the next address is tried; the last part runs from 1 to 100 at most, so
    // it never carries into the part before it.
    for (int attempt = 0; attempt < 100; ++attempt, ++a) {
        auto sim = std::make_unique<telsim::TelSim>(QHostAddress(a));
        if (sim->start()) {
            *address = QHostAddress(a).toString().toLatin1();
            return sim;
        }
    }
    return nullptr;
}

} // namespace

// The skip and failure macros return from this function only, so a caller has to check IsSkipped()
// and HasFatalFailure() before it goes on.
void StartDesktop(XDesktop& x)
{
    const QStringList missing = XDesktop::missingTools();
    if (!missing.isEmpty()) {
        // scripts/setup.sh installs them: in CI their absence is a fault.
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "missing: " << missing.join(' ').toStdString();
        GTEST_SKIP() << "missing: " << missing.join(' ').toStdString();
    }
    QString error;
    ASSERT_TRUE(x.start(&error)) << error.toStdString();
}

void DesktopConsole::SetUp()
{
    StartDesktop(x);
    if (IsSkipped() || HasFatalFailure())
        return;
    sim = startSim(&address);
    ASSERT_TRUE(sim);

    const QDir bin(binDir());
    QDir(dir.path()).mkpath("bin/Language");
    QDir(dir.path()).mkpath("home/.config/Pultora");
    QDir(dir.path()).mkpath("run");
    QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The console runs from copies, so the key file and whatever else is written beside the
    // program stay in the temporary folder.
    for (const QString& f : bin.entryList({"Pultora", "*.so", "kuvcrypt.ini", "vf.adb"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(bin.filePath(f), dir.filePath("bin/" + f))) << f.toStdString();
    for (const QString& f : QDir(bin.filePath("Language")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(bin.filePath("Language/" + f), dir.filePath("bin/Language/" + f)));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.filePath("home"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
    env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", x.display());
    env.remove("XAUTHORITY");
    // No session bus: the credential store answers at once and the plain password
    // is used; none is started on the test's display either.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    console.setProcessEnvironment(env);
    console.setProgram(dir.filePath("bin/Pultora"));
    console.setProcessChannelMode(QProcess::ForwardedChannels);
}

void DesktopConsole::TearDown()
{
    // googletest calls TearDown even after a skipped or failed SetUp, when the console may never
    // have been started. The first wait runs this process's events, so the simulator can still
    // answer while the console shuts down; only after 10 s is it killed.
    if (console.state() != QProcess::NotRunning) {
        console.terminate();
        if (!waitFor([&] { return console.state() == QProcess::NotRunning; }, 10000)) {
            console.kill();
            console.waitForFinished(5000);
        }
    }
}

void DesktopConsole::writeSettings(const QByteArray& extra, bool withServer)
{
    // The [Sonstiges] section is left open at the end: lines in extra that stand before a section
    // header of their own, such as ShowToolbar=1, belong to it, and so do the server lines.
    QByteArray ini = "[Setup]\r\nUsedPort=6\r\nZOVR=" + address +
                     "\r\nUsed-Number=12\r\nUsed-PSW=secret\r\n[Sonstiges]\r\nStatistik=1\r\nShow=0\r\n";
    if (withServer)
        ini += "PultoraServer=" + address + "\r\nPultoraPort=" + QByteArray::number(relay->port()) +
               "\r\nServerActiv=1\r\n";
    ini += extra;
    QFile f(dir.filePath("home/.config/Pultora/Pultora 2.0.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ini);
}

QByteArray DesktopConsole::settings() const
{
    QFile f(dir.filePath("home/.config/Pultora/Pultora 2.0.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Section and key match without regard to case, and the first match wins. For key "key_answer" the
// line "Key_Answer=12" gives what follows its first 11 characters, "12". A missing key and an
// empty value both come back empty.
QByteArray DesktopConsole::setting(const QByteArray& section, const QByteArray& key) const
{
    QByteArray current;
    for (QByteArray line : settings().split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            current = line.mid(1, line.size() - 2);
        else if (current.compare(section, Qt::CaseInsensitive) == 0 &&
                 line.toLower().startsWith(key.toLower() + "="))
            return line.mid(key.size() + 1);
    }
    return QByteArray();
}

QByteArray DesktopConsole::file(const char* name) const
{
    QFile f(dir.filePath(QStringLiteral("bin/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void DesktopConsole::standIn(const char* name, const QByteArray& script)
{
    const QString tools = dir.filePath(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    QFile f(tools + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = console.processEnvironment();
    if (!env.value("PATH").startsWith(tools + QLatin1Char(':'))) {
        env.insert("PATH", tools + QLatin1Char(':') + env.value("PATH"));
        console.setProcessEnvironment(env);
    }
}

quint64 DesktopConsole::startLinkedInFront()
{
    const quint64 main = startConsole();
    if (!main || !linkedAndSettled() || !x.activate(main))
        return 0;
    // Cleared last, so that sent() and sentCount() count from the test's own first action.
    sim->attendantIn.clear();
    return main;
}

quint64 DesktopConsole::messageBox(quint64 main) const
{
    QByteArray out;
    if (!x.xdotool({"search", "--onlyvisible", "--name", "^Pultora 2\\.0$"}, &out))
        return 0;
    for (const QByteArray& id : out.split('\n'))
        if (!id.trimmed().isEmpty() && id.trimmed().toULongLong() != main)
            return id.trimmed().toULongLong();
    return 0;
}

bool DesktopConsole::choosePhoneBookItem(quint64 main, int downs, const std::function<bool()>& done,
                                         const std::function<void()>& menuOpen)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QRect frame = x.frame(main);
        if (!x.activate(main) || !frame.isValid())
            return false;
        x.xdotool({"mousemove", "--window", QString::number(main), "60", QString::number(frame.height() - 190)});
        x.xdotool({"click", "3"});
        if (!x.waitForMenu())
            continue;
        // A condition that never holds makes a plain pause with events running: 300, 900, then
        // 1500 ms, giving a busy console more time on each attempt.
        waitFor([] { return false; }, 300 + 600 * attempt);
        // Runs once for each attempt whose menu appeared, so up to three times in one call.
        if (menuOpen)
            menuOpen();
        QStringList keys;
        for (int i = 0; i < downs; ++i)
            keys << QStringLiteral("Down");
        x.type(keys + QStringList{QStringLiteral("Return")});
        if (waitFor(done, 20000))
            return true;
        x.type({"Escape"});
    }
    return false;
}

// The environment is copied as it is now: a tools folder that standIn() adds to the path later
// does not reach this process. QFile::copy refuses to overwrite, hence the check for an earlier
// copy.
void DesktopConsole::installProgram(const QString& name, QProcess& process)
{
    ASSERT_TRUE(QFile::exists(dir.filePath("bin/" + name)) ||
                QFile::copy(QDir(binDir()).filePath(name), dir.filePath("bin/" + name)))
        << name.toStdString();
    process.setProcessEnvironment(console.processEnvironment());
    process.setProgram(dir.filePath("bin/" + name));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
}

quint64 DesktopConsole::startConsole()
{
    console.start();
    if (!console.waitForStarted(kLoadedMachineMs))
        return 0;
    // The load's last step starts the link: the console is up once it logged on.
    if (!waitFor([&] { return sim->loggedOn(); }))
        return 0;
    const quint64 main = x.findWindow(QStringLiteral("^Pultora 2\\.0$"));
    // The start ends by activating the main window, which the console asks
    // the window manager for only once it has seen the window mapped: on a
    // loaded machine that can come after the log-on, and would take the
    // focus from a window the test activated meanwhile.
    if (main)
        waitFor([&] { return x.isActive(main); });
    // The wait's result is not used: the id is returned even if the window never became active.
    return main;
}

bool DesktopConsole::closeConsole(quint64 window)
{
    if (!x.activate(window) || !x.type({QStringLiteral("alt+F4")}))
        return false;
    // The simulator must have seen the log-off too, or a following startConsole() could take the
    // old session for the new log-on.
    return waitFor([&] { return console.state() == QProcess::NotRunning; }) &&
           waitFor([&] { return !sim->loggedOn(); });
}

void DesktopConsole::startRelay()
{
    relay = std::make_unique<telsim::ConsoleRelay>(QHostAddress(QString::fromLatin1(address)));
    ASSERT_TRUE(relay->start());
}

QList<QByteArray> DesktopConsole::sent() const
{
    QList<QByteArray> out;
    for (const QByteArray& m : sim->attendantIn)
        out << m.toHex(' ').toUpper();
    return out;
}

// Needs the relay. The state alternates between 1 and 2, so the first round waits for a line
// ending in ":SI1;190" and the second for ":SI2;190". Older rounds left equal lines behind, so the
// count is taken before the report and has to grow.
bool DesktopConsole::settled()
{
    const int door = 13;
    // From whichever console is running: a console started again connects anew.
    const QByteArray line = ":SI" + QByteArray::number(1 + m_rounds % 2) + ";190";
    const auto count = [&] {
        return std::count_if(relay->lines.begin(), relay->lines.end(),
                             [&](const QByteArray& l) { return l.endsWith(line); });
    };
    const auto before = count();
    sim->reportLineState(door, 1 + m_rounds++ % 2);
    return waitFor([&] { return count() > before; });
}

bool DesktopConsole::linkedAndSettled()
{
    // settled() comes second because the line it waits for arrives over the relay connection
    // checked here.
    return waitFor([&] { return sim->exchange.updateRequests > 0 && relay->receivingConnections() == 1; }) &&
           settled();
}

bool DesktopConsole::setUpWithRelay()
{
    // Named with its class on purpose: a plain SetUp() would be the virtual one, and from
    // RelayedConsole it would call this method again without end.
    DesktopConsole::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return false;
    startRelay();
    return !HasFatalFailure();
}

void RelayedConsole::SetUp()
{
    // The settings contain the relay's port, so they can be written only once it has started.
    if (setUpWithRelay())
        writeSettings(QByteArray(), true);
}

bool DesktopConsole::waitFor(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so it is checked at least once even with 0 ms.
    // processEvents() returns when nothing is pending; the short sleep keeps the loop from taking
    // a whole core.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QString DesktopConsole::keyFilePath() const
{
    // Taken from the effective user id, not from the environment: user "tester" gives
    // bin/tester.cfg. Without a password entry the path is empty, which writeKeyFile() reports as
    // a failure.
    const passwd* pw = getpwuid(geteuid());
    return pw && pw->pw_name ? dir.filePath(QStringLiteral("bin/%1.cfg").arg(QString::fromLocal8Bit(pw->pw_name)))
                             : QString();
}

void DesktopConsole::writeKeyFile(const QByteArray& content)
{
    const QString path = keyFilePath();
    ASSERT_FALSE(path.isEmpty()) << "no user name for the key file";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
}

} // namespace desktop
