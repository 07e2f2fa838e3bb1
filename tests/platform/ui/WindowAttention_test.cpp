// The attention state as the X server holds it: a window of its own on a
// private Xvfb, its WM_HINTS read back with xprop after every change; and on
// the platform the tests run on, which speaks X11 without an X connection.
#include "platform/ui/WindowAttention.h"
#include "tests/support/WaitFor.h"

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A process whose standard output is read line by line.
QByteArray readLine(QProcess& p)
{
    if (!waitFor([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 10000))
        return {};
    return p.readLine().trimmed();
}

class WindowAttentionOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xprop"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                << tool << " is missing: scripts/setup.sh installs it";
        // The server picks a free display and writes its number when it takes connections.
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
        const QByteArray number = readLine(xvfb);
        ASSERT_FALSE(number.isEmpty()) << xvfb.readAllStandardError().constData();
        display = ":" + number;

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(WINDOW_ATTENTION_PROBE), {});
        windowId = readLine(probe);
        ASSERT_FALSE(windowId.isEmpty()) << probe.readAllStandardError().constData();
    }

    void TearDown() override
    {
        for (QProcess* p : {&probe, &xvfb}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }

    bool set(bool on)
    {
        probe.write(on ? "1\n" : "0\n");
        return readLine(probe) == "done";
    }

    // What xprop prints of the window's WM_HINTS.
    QString hints()
    {
        QProcess xprop;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        xprop.setProcessEnvironment(env);
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::fromLatin1(windowId),
                                              QStringLiteral("WM_HINTS")});
        if (!xprop.waitForFinished(10000))
            return QStringLiteral("xprop did not finish");
        return QString::fromLocal8Bit(xprop.readAllStandardOutput());
    }

    QProcess xvfb, probe;
    QByteArray display, windowId;
};

TEST_F(WindowAttentionOnX, UrgencyHintIsSetAndClearedInTurn)
{
    const QString before = hints();
    EXPECT_TRUE(before.contains(QStringLiteral("accepts input"))) << before.toStdString(); // the toolkit's own hints
    EXPECT_FALSE(before.contains(QStringLiteral("urgency hint"))) << before.toStdString();
    for (const bool on : {true, false, true, false}) {
        ASSERT_TRUE(set(on));
        const QString now = hints();
        EXPECT_EQ(now.contains(QStringLiteral("urgency hint")), on) << now.toStdString();
        // Only the urgency flag changes: the input hint stays.
        EXPECT_TRUE(now.contains(QStringLiteral("accepts input"))) << now.toStdString();
    }
}

// The offscreen platform answers for the X11 interface but holds no X
// connection: a blink there must not reach for one.
TEST(WindowAttentionWithoutXConnection, BlinkOnAShownWindowGoesOnWithoutTheWindowSystem)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_NE(window.internalWinId(), 0u);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        GTEST_SKIP() << "run offscreen: this platform has an X connection";
    for (const bool on : {true, false, true, false})
        pultora::ui::setWindowAttention(&window, on);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
}

} // namespace
