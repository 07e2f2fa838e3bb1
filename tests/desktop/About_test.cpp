// The about window as the operator opens it from the menu bar with the
// keyboard: a window of its own beside the main window, closed with its button.
#include "tests/desktop/DesktopConsole.h"

namespace desktop {
namespace {

class AboutWindow : public DesktopConsole {};

TEST_F(AboutWindow, OpensFromTheHelpMenuBesideTheMainWindowAndClosesWithItsButton)
{
    writeSettings();
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(x.activate(main));
    // Alt opens the menu bar at its first menu; Left wraps to Help, whose first item is About.
    ASSERT_TRUE(x.type({"alt"}));
    ASSERT_TRUE(x.type({"Left", "Down", "Return"}));
    quint64 dialog = 0;
    ASSERT_TRUE(waitFor([&] {
        QByteArray out;
        if (!x.xdotool({"search", "--onlyvisible", "--name", "^Pultora 2\\.0$"}, &out))
            return false;
        for (const QByteArray& id : out.split('\n'))
            if (!id.trimmed().isEmpty() && id.trimmed().toULongLong() != main)
                dialog = id.trimmed().toULongLong();
        return dialog != 0;
    })) << "no about window";
    const QRect mainFrame = x.frame(main), aboutFrame = x.frame(dialog);
    ASSERT_TRUE(mainFrame.isValid() && aboutFrame.isValid());
    // 500 twips (33 pixels) right of and below the main window's corner.
    EXPECT_NEAR(aboutFrame.left() - mainFrame.left(), 33, 2) << aboutFrame.left() << " " << mainFrame.left();
    EXPECT_NEAR(aboutFrame.top() - mainFrame.top(), 33, 2) << aboutFrame.top() << " " << mainFrame.top();
    // The OK button has the focus: Return closes the window, the console goes on.
    ASSERT_TRUE(x.activate(dialog));
    ASSERT_TRUE(x.type({"Return"}));
    EXPECT_TRUE(waitFor([&] { return x.wmState(dialog).isEmpty(); }));
    EXPECT_EQ(console.state(), QProcess::Running);
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
