// A stop request (SIGTERM: a log-out, a service stop) reaching the real
// console while its settings dialog is open or still opening: the console
// ends every time, with the log's close line. A console left running
// without windows would keep the single-instance lock, and the next start
// would only "raise" it.
#include "tests/desktop/DesktopConsole.h"

namespace desktop {
namespace {

class StopSignal : public DesktopConsole {};

TEST_F(StopSignal, EndsTheConsoleWhileTheSettingsDialogIsOpenOrOpening)
{
    writeSettings();
    const int rounds = 12;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const quint64 main = startConsole();
        ASSERT_NE(main, 0u);
        ASSERT_TRUE(x.activate(main) && x.type({QStringLiteral("ctrl+F12")}));
        if (round % 3 == 0) {
            // The dialog is there and has the keyboard.
            ASSERT_NE(x.findWindow(QStringLiteral("^Settings$")), 0u);
        } else {
            // Somewhere on the dialog's way up.
            waitFor([] { return false; }, 40 * round);
        }
        console.terminate();
        ASSERT_TRUE(waitFor([&] { return console.state() == QProcess::NotRunning; }))
            << "the console is still running after the stop request";
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(console.exitCode(), 0);
        ASSERT_TRUE(waitFor([&] { return !sim->loggedOn(); }));
        EXPECT_EQ(file("Log.trc").count("Close Attendant"), round + 1);
    }
}

} // namespace
} // namespace desktop
