// The main window on a desktop with a window manager: where it stands over
// many starts, and minimising and restoring it with its companion windows.
#include "tests/desktop/DesktopConsole.h"

namespace desktop {
namespace {

class ConsoleWindow : public DesktopConsole {};

TEST_F(ConsoleWindow, StaysWhereItWasOverFiveStartsWithItsTitleBarOnTheScreen)
{
    writeSettings();
    QRect first;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        const quint64 main = startConsole();
        ASSERT_NE(main, 0u);
        const QRect frame = x.frame(main);
        ASSERT_TRUE(frame.isValid());
        // Left and Top 10 twips: the frame's corner at the screen's, title bar on the screen.
        EXPECT_GE(frame.top(), 0);
        EXPECT_GE(frame.left(), 0);
        EXPECT_LE(frame.top(), 1);
        EXPECT_LE(frame.left(), 1);
        if (start == 1)
            first = frame;
        EXPECT_EQ(frame, first);
        ASSERT_TRUE(closeConsole(main));
        EXPECT_EQ(setting("Main", "Left"), "10");
        EXPECT_EQ(setting("Main", "Top"), "10");
    }
}

TEST_F(ConsoleWindow, RestoresAfterMinimiseWithTheToolbarAndABlfPageShown)
{
    writeSettings("ShowToolbar=1\r\n[Blf1]\r\nBLF_Show=1\r\nCaption=Front desk\r\n");
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    const quint64 blf = x.findWindow(QStringLiteral("^Front desk$"));
    ASSERT_NE(toolbar, 0u);
    ASSERT_NE(blf, 0u);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(x.xdotool({"windowminimize", "--sync", QString::number(main)}));
        ASSERT_TRUE(waitFor([&] { return x.wmState(main) == "Iconic"; }));
        // Hidden with it (HideBlf defaults to 1).
        EXPECT_TRUE(waitFor([&] { return x.wmState(toolbar) != "Normal" && x.wmState(blf) != "Normal"; }));
        // Restored as a task bar would: the window manager is asked to activate it.
        x.xdotool({"windowactivate", QString::number(main)});
        EXPECT_TRUE(waitFor([&] {
            return x.wmState(main) == "Normal" && x.wmState(toolbar) == "Normal" && x.wmState(blf) == "Normal";
        })) << x.wmState(main).constData() << " " << x.wmState(toolbar).constData() << " " << x.wmState(blf).constData();
    }
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
