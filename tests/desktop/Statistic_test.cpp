// The call statistics viewer on a desktop with a window manager, opened with
// the console's statistics command: one viewer at a time, and a minimised
// viewer brought back to the front by the command.
#include "tests/desktop/DesktopConsole.h"

#include <QFile>

namespace desktop {
namespace {

class StatisticDesk : public DesktopConsole {
protected:
    // The statistics command of the toolbar's service menu: its menu button
    // (the fifth: 2100, 6300 twips, 285 square), then the fourth item.
    bool statisticsCommand(quint64 toolbar)
    {
        const QString id = QString::number(toolbar);
        if (!x.activate(toolbar) ||
            !x.xdotool({"mousemove", "--window", id, QString::number(2100 / 15 + 9), QString::number(6300 / 15 + 9)}) ||
            !x.xdotool({"click", "1"}) || !x.waitForMenu())
            return false;
        return x.type({"Down", "Down", "Down", "Down", "Return"});
    }

    QProcess second;
};

TEST_F(StatisticDesk, TheConsoleStartsTheViewerASecondEndsAtOnceAndTheConsoleRaisesItFromItsIcon)
{
    installProgram("Statistic.dll", second);
    QFile stats(dir.filePath("bin/Statistic.txt"));
    ASSERT_TRUE(stats.open(QIODevice::WriteOnly));
    stats.write("1,101,----->,102,17.12.2026,10:15:00\r\n2,0891234,----->,100,17.12.2026,10:16:30\r\n");
    stats.close();
    writeSettings("ShowToolbar=1\r\n");
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    ASSERT_NE(toolbar, 0u);

    // No viewer runs: the command starts one, with the console's language file.
    ASSERT_TRUE(statisticsCommand(toolbar));
    const QString title = QStringLiteral("^Call statistics$");
    const quint64 window = x.findWindow(title);
    ASSERT_NE(window, 0u);

    // A second viewer ends by itself, showing nothing; the first stays.
    second.setArguments({dir.filePath("bin/Language/English.dll")});
    second.start();
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(x.findWindow(title), window) << "one viewer window";

    // Minimised, then the command again: the running viewer comes out of its icon, in front.
    ASSERT_TRUE(x.xdotool({"windowminimize", "--sync", QString::number(window)}));
    ASSERT_TRUE(waitFor([&] { return x.wmState(window) == "Iconic"; }));
    ASSERT_TRUE(statisticsCommand(toolbar));
    EXPECT_TRUE(waitFor([&] { return x.wmState(window) == "Normal"; })) << x.wmState(window).constData();
    EXPECT_TRUE(waitFor([&] { return x.isActive(window); }));
    EXPECT_EQ(x.findWindow(title), window) << "raised, not started again";

    // Closed by the window manager: the viewer ends and keeps its column widths.
    ASSERT_TRUE(x.activate(window));
    ASSERT_TRUE(x.type({"alt+F4"}));
    EXPECT_TRUE(waitFor([&] { return x.wmState(window).isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(dir.filePath("bin/Statistic.cfg")); }));
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
