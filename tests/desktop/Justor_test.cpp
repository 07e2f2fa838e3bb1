// The settings tool on a desktop with a window manager, worked as an
// administrator does: Escape leaves without saving, Save writes the settings
// the console reads and leaves the window open.
#include "tests/desktop/DesktopConsole.h"

namespace desktop {
namespace {

class JustorDesk : public DesktopConsole {
protected:
    // Starts the tool and waits for its window with the typing focus.
    quint64 start()
    {
        justor.start();
        if (!justor.waitForStarted(10000))
            return 0;
        const quint64 window = x.findWindow(QStringLiteral("^Justor: Pultora 2\\.0$"));
        return window && x.activate(window) ? window : 0;
    }
    bool ended() { return waitFor([&] { return justor.state() == QProcess::NotRunning; }); }

    QProcess justor;
};

TEST_F(JustorDesk, EscapeLeavesWithoutSavingAndSaveWritesTheSettingsTheWindowStaying)
{
    writeSettings();
    installProgram("Justor", justor);
    const QByteArray before = settings();

    // The check box has the focus at start: Space clears it, Escape drops the change.
    quint64 window = start();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x.type({"space", "Escape"}));
    ASSERT_TRUE(ended());
    EXPECT_EQ(justor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(justor.exitCode(), 0);
    EXPECT_EQ(settings(), before);

    // Again, now with a click on Save (its place in the window: 2430, 5040 twips, 1245 x 375).
    window = start();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x.type({"space"}));
    const QString id = QString::number(window);
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", id, QString::number(2430 / 15 + 40), QString::number(5040 / 15 + 12)}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    // Written one after the other, the menu style last.
    ASSERT_TRUE(waitFor([&] { return !setting("Setup", "MenuStyle").isEmpty(); })) << settings().constData();
    EXPECT_EQ(setting("Setup", "MenuStyle"), "1");
    EXPECT_EQ(setting("Setup", "HideBlf"), "0");
    // What the tool does not own stays as it was.
    EXPECT_EQ(setting("Setup", "ZOVR"), address);
    EXPECT_EQ(setting("Sonstiges", "Statistik"), "1");
    EXPECT_EQ(justor.state(), QProcess::Running);
    EXPECT_EQ(x.wmState(window), "Normal");

    // The check box clicked once more (240, 420 twips) and the tool left with Escape: the saved value stays.
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", id, QString::number(240 / 15 + 8), QString::number(420 / 15 + 7)}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    ASSERT_TRUE(x.type({"Escape"}));
    ASSERT_TRUE(ended());
    EXPECT_EQ(setting("Setup", "HideBlf"), "0");
}

} // namespace
} // namespace desktop
