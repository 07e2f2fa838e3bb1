// The toolbar on a desktop with a window manager: keys typed on it reach the
// console's call control once, and it opens where it was closed.
#include "tests/desktop/DesktopConsole.h"

namespace desktop {
namespace {

using List = QList<QByteArray>;

class ToolbarDesktop : public DesktopConsole {};

TEST_F(ToolbarDesktop, KeysTypedOnTheToolbarActOnceAndF1StaysThere)
{
    startRelay();
    ASSERT_FALSE(HasFatalFailure());
    writeSettings("ShowToolbar=1\r\n", true);
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    ASSERT_NE(toolbar, 0u);
    ASSERT_TRUE(linkedAndSettled());
    ASSERT_TRUE(x.activate(toolbar));
    sim->attendantIn.clear();

    sim->offerCall(148, 11, "0891234");
    sim->offerCall(149, 12, "0897777");
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"space"}));
    ASSERT_TRUE(waitFor([&] { return !sim->attendantIn.isEmpty(); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), (List{"7E 00 02 00 94"}));

    ASSERT_TRUE(x.type({"F1"}));
    ASSERT_TRUE(x.type({"F5"}));
    ASSERT_TRUE(waitFor([&] { return sim->attendantIn.size() >= 2; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), (List{"7E 00 02 00 94", "7E 04 00"}));
    ASSERT_TRUE(closeConsole(main));
}

TEST_F(ToolbarDesktop, OpensWhereItWasClosedOverFiveStarts)
{
    writeSettings("ShowToolbar=1\r\n[ToolBar]\r\nLeft=9000\r\nTop=1500\r\nWidth=2700\r\nHeight=6000\r\n");
    QRect first;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        const quint64 main = startConsole();
        ASSERT_NE(main, 0u);
        const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
        ASSERT_NE(toolbar, 0u);
        const QRect frame = x.frame(toolbar);
        ASSERT_TRUE(frame.isValid());
        if (start == 1)
            first = frame;
        EXPECT_EQ(frame, first);
        ASSERT_TRUE(closeConsole(main));
        EXPECT_EQ(setting("ToolBar", "Left"), "9000");
        EXPECT_EQ(setting("ToolBar", "Top"), "1500");
        EXPECT_EQ(setting("ToolBar", "Width"), "2700");
        EXPECT_EQ(setting("ToolBar", "Height"), "6000");
    }
}

// Stored values not above 0 leave the toolbar where it opens the first time,
// beside the main window: on the screen, whatever Left and Top were left behind.
TEST_F(ToolbarDesktop, OpensOnTheScreenForAStoredLeftAndTopNotAbove0)
{
    writeSettings("ShowToolbar=1\r\n[ToolBar]\r\nLeft=-1500\r\nTop=-300\r\nWidth=2700\r\nHeight=6000\r\n");
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    ASSERT_NE(toolbar, 0u);
    const QRect frame = x.frame(toolbar);
    ASSERT_TRUE(frame.isValid());
    // The screen is 1280 x 1024.
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 0);
    EXPECT_LT(frame.left(), 1280);
    EXPECT_LT(frame.top(), 1024);
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
