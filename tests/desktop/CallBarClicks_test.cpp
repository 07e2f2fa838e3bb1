// Clicks on the call bar of the real console, through the X server: a double
// click chooses the entry under its first press, once. Operators double-click
// by habit; answering a call takes its row away, and the second press must not
// answer the call that moves up under the pointer. A double click on a group's
// header opens or closes the group once, as in a tree.
#include "tests/desktop/DesktopConsole.h"

namespace desktop {
namespace {

using List = QList<QByteArray>;

class CallBarClicks : public RelayedConsole {
protected:
    // The middle of the call bar's first call row, the row below the header
    // of the waiting calls (the call bar lies below the display and its keys).
    QPoint firstCallRow(quint64 main) const
    {
        const QRect c = x.client(main);
        return c.topLeft() + QPoint(120, 215);
    }
    // On the text of the waiting calls' header, the row above the first call.
    QPoint waitingHeaderText(quint64 main) const { return x.client(main).topLeft() + QPoint(60, 197); }
    // Whether the waiting calls are shown: the row below their header is then
    // a call's row, white right of its text, and else the next group's header.
    bool waitingCallsShown(quint64 main) const
    {
        const QPoint below = x.client(main).topLeft() + QPoint(300, 215);
        return x.screenshot().pixel(below) == qRgb(255, 255, 255);
    }
};

TEST_F(CallBarClicks, DoubleClickOnAWaitingCallAnswersThatCallOnce)
{
    const quint64 main = startLinkedInFront();
    ASSERT_NE(main, 0u);

    sim->offerCall(148, 11, "0891234");
    sim->offerCall(149, 12, "0897777");
    ASSERT_TRUE(settled());
    const QPoint row = firstCallRow(main);
    ASSERT_TRUE(x.xdotool({"mousemove", "--sync", QString::number(row.x()), QString::number(row.y()), "click",
                           "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(sentCount(1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), (List{"7E 00 02 00 94"}));
}

TEST_F(CallBarClicks, DoubleClickOnTheWaitingCallsHeaderOpensOrClosesItOnce)
{
    const quint64 main = startLinkedInFront();
    ASSERT_NE(main, 0u);

    sim->offerCall(148, 11, "0891234");
    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitFor([&] { return waitingCallsShown(main); }));
    const QPoint header = waitingHeaderText(main);
    // Moved there once: a move with --sync to where the pointer already is
    // waits for a motion that never comes.
    ASSERT_TRUE(x.xdotool({"mousemove", "--sync", QString::number(header.x()), QString::number(header.y())}));
    for (const bool shown : {false, true, false, true}) {
        SCOPED_TRACE(shown ? "opening" : "closing");
        ASSERT_TRUE(x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
        EXPECT_TRUE(waitFor([&] { return waitingCallsShown(main) == shown; }));
    }
    // A single click on the text opens or closes nothing, as in a tree (the
    // pause before it keeps it from joining the last double click).
    waitFor([] { return false; }, 800);
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    waitFor([] { return false; }, 800);
    EXPECT_TRUE(waitingCallsShown(main));
    // The header is no call: nothing was answered.
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), List{});
}

} // namespace
} // namespace desktop
