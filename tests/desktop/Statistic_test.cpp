// The call statistics viewer on a desktop with a window manager: one viewer
// at a time, and a minimised viewer brought back to the front by the raise
// the console's statistics command sends.
#include "tests/desktop/DesktopConsole.h"

#include "platform/shell/WindowRaise.h"

#include <QFile>

namespace desktop {
namespace {

class StatisticDesk : public DesktopConsole {
protected:
    // Asks the running viewer to come to the front as the console does; the
    // two meet in the user's runtime folder, here the fixture's.
    bool raiseAsTheConsoleDoes(const QByteArray& title)
    {
        const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", dir.filePath("run").toLocal8Bit());
        const bool answered = pultora::Activate_Window(title);
        if (had)
            qputenv("XDG_RUNTIME_DIR", saved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        return answered;
    }

    QProcess first, second;
};

TEST_F(StatisticDesk, ASecondStartEndsAtOnceAndTheRaiseBringsAMinimisedViewerBack)
{
    installProgram("Statistic.dll", first);
    installProgram("Statistic.dll", second);
    QFile stats(dir.filePath("bin/Statistic.txt"));
    ASSERT_TRUE(stats.open(QIODevice::WriteOnly));
    stats.write("1,101,----->,102,17.12.2026,10:15:00\r\n2,0891234,----->,100,17.12.2026,10:16:30\r\n");
    stats.close();
    const QStringList language{dir.filePath("bin/Language/English.dll")};

    first.setArguments(language);
    first.start();
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString title = QStringLiteral("^Call statistics$");
    const quint64 window = x.findWindow(title);
    ASSERT_NE(window, 0u);

    // The second viewer ends by itself, showing nothing; the first stays.
    second.setArguments(language);
    second.start();
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(x.findWindow(title, 5000), window) << "one viewer window";

    // Minimised, then raised: out of the icon and in front.
    ASSERT_TRUE(x.xdotool({"windowminimize", "--sync", QString::number(window)}));
    ASSERT_TRUE(waitFor([&] { return x.wmState(window) == "Iconic"; }));
    ASSERT_TRUE(raiseAsTheConsoleDoes("Call statistics"));
    EXPECT_TRUE(waitFor([&] { return x.wmState(window) == "Normal"; })) << x.wmState(window).constData();
    EXPECT_TRUE(waitFor([&] { return x.isActive(window); }));

    // Closed by the window manager: the viewer ends and keeps its column widths.
    ASSERT_TRUE(x.activate(window));
    ASSERT_TRUE(x.type({"alt+F4"}));
    ASSERT_TRUE(waitFor([&] { return first.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(QFile::exists(dir.filePath("bin/Statistic.cfg")));
}

} // namespace
} // namespace desktop
