// The real console on a serial line whose CTI interface reports DSR lost:
// the main window blinks for the operator until the line is back, and the
// console stays up and opens its port again. Once on the desktop's X server,
// once on the offscreen platform, which speaks X11 without an X connection.
#include "tests/desktop/DesktopConsole.h"

#include "tests/sim/SimExchange.h"
#include "tests/sim/serial/SerialPeer.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace desktop {
namespace {

class LineLoss : public DesktopConsole, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(peer.ok());
        peer.system = [this](const QByteArray& m) { return exchange.take(m); };
        // Port index 0 is the pseudo-terminal.
        QFile ports(dir.filePath("home/.config/Pultora/platform.ini"));
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write("[SerialPorts]\r\n0=" + peer.devicePath().toLocal8Bit() + "\r\n");
        ports.close();
        QFile ini(dir.filePath("home/.config/Pultora/Pultora 2.0.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Setup]\r\nUsedPort=0\r\nUsed-Number=12\r\n[Sonstiges]\r\nStatistik=1\r\nShow=0\r\n");
        ini.close();
        QProcessEnvironment env = console.processEnvironment();
        env.insert("QT_QPA_PLATFORM", QString::fromLatin1(GetParam()));
        console.setProcessEnvironment(env);
    }

    bool onX() const { return qstrcmp(GetParam(), "xcb") == 0; }

    // The window's hints as the X server holds them.
    QByteArray attention(quint64 window) const
    {
        QByteArray out;
        x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_HINTS")},
              &out, 5000);
        return out;
    }
    bool urgent(quint64 window) const { return attention(window).contains("urgency hint"); }

    bool running() const { return console.state() == QProcess::Running; }

    telsim::SimExchange exchange;
    pultora::sim::SerialPeer peer;
};

TEST_P(LineLoss, DsrLostBlinksTheMainWindowAndTheConsoleOpensItsPortAgain)
{
    console.start();
    ASSERT_TRUE(console.waitForStarted(10000));
    // Set up over the line: attendant mode, set-up, then the port list asked for.
    ASSERT_TRUE(waitFor([&] { return exchange.updateRequests > 0 || !running(); }));
    ASSERT_TRUE(running());
    quint64 main = 0;
    if (onX()) {
        main = x.findWindow(QStringLiteral("^Pultora 2\\.0$"));
        ASSERT_NE(main, 0u);
        EXPECT_FALSE(urgent(main)) << attention(main).constData();
    }
    const int opened = peer.api2Requests;
    ASSERT_GE(opened, 1);

    peer.sendDsrLost();
    if (onX()) {
        // It blinks: set, cleared, set again, at the timer's pace.
        for (const bool on : {true, false, true}) {
            EXPECT_TRUE(waitFor([&] { return urgent(main) == on || !running(); })) << on;
            ASSERT_TRUE(running());
        }
    } else {
        // A few ticks of the blink.
        waitFor([&] { return !running(); }, 3000);
        ASSERT_TRUE(running()) << "the console ended while the line was lost";
    }

    // The line comes back; the console opens its port again and starts the attendant mode anew.
    peer.sendDsrBack();
    ASSERT_TRUE(waitFor([&] { return peer.api2Requests > opened || !running(); }));
    ASSERT_TRUE(running());
    EXPECT_EQ(peer.badFrames(), 0);
    if (onX()) {
        // The blink ended with the line's return: the state stays as it is then.
        const bool last = urgent(main);
        waitFor([] { return false; }, 1500);
        EXPECT_EQ(urgent(main), last);
        EXPECT_TRUE(x.activate(main) && x.type({QStringLiteral("alt+F4")}));
        EXPECT_TRUE(waitFor([&] { return !running(); }));
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(console.exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Platform, LineLoss, ::testing::Values("xcb", "offscreen"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The CTI interface goes away and comes back, as when its cable is pulled and
// put back or it restarts: the line has no modem signals, so no DSR ever says
// it is back. The new set-up over the reopened port says so instead.
class LineReturn : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The console opens the line by a name that can be pointed at the next interface.
        line = dir.filePath("line");
        connectPeer();
        QFile ports(dir.filePath("home/.config/Pultora/platform.ini"));
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write("[SerialPorts]\r\n0=" + QFile::encodeName(line) + "\r\n");
        ports.close();
        QFile ini(dir.filePath("home/.config/Pultora/Pultora 2.0.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Setup]\r\nUsedPort=0\r\nUsed-Number=12\r\n[Sonstiges]\r\nStatistik=1\r\nShow=0\r\n");
    }

    void connectPeer()
    {
        peer = std::make_unique<pultora::sim::SerialPeer>();
        ASSERT_TRUE(peer->ok());
        peer->system = [this](const QByteArray& m) { return exchange.take(m); };
        QFile::remove(line);
        ASSERT_TRUE(QFile::link(peer->devicePath(), line));
    }

    bool urgent(quint64 window) const
    {
        QByteArray out;
        x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_HINTS")},
              &out, 5000);
        return out.contains("urgency hint");
    }
    bool running() const { return console.state() == QProcess::Running; }

    QString line;
    telsim::SimExchange exchange;
    std::unique_ptr<pultora::sim::SerialPeer> peer;
};

TEST_F(LineReturn, ANewSetUpOverTheReopenedPortEndsTheBlink)
{
    console.start();
    ASSERT_TRUE(console.waitForStarted(10000));
    // Without a port table file every end of set-up asks for the port list.
    ASSERT_TRUE(waitFor([&] { return exchange.updateRequests == 1 || !running(); }));
    ASSERT_TRUE(running());
    const quint64 main = x.findWindow(QStringLiteral("^Pultora 2\\.0$"));
    ASSERT_NE(main, 0u);
    EXPECT_FALSE(urgent(main));

    peer->goAway();
    ASSERT_TRUE(waitFor([&] { return urgent(main) || !running(); })) << "no blink for the lost line";
    ASSERT_TRUE(running());
    QFile::remove(dir.filePath("bin/PULTOVPL.cfg"));

    connectPeer();
    // The console tries the port again within its retry time and sets up anew.
    ASSERT_TRUE(waitFor([&] { return exchange.updateRequests == 2 || !running(); }));
    ASSERT_TRUE(running());
    EXPECT_EQ(peer->badFrames(), 0);
    // The blink is over and leaves the window unmarked.
    EXPECT_TRUE(waitFor([&] { return !urgent(main); }));
    EXPECT_FALSE(waitFor([&] { return urgent(main) || !running(); }, 2500)) << "the window still blinks";
    EXPECT_TRUE(x.activate(main) && x.type({QStringLiteral("alt+F4")}));
    EXPECT_TRUE(waitFor([&] { return !running(); }));
    EXPECT_EQ(console.exitCode(), 0);
}

} // namespace
} // namespace desktop
