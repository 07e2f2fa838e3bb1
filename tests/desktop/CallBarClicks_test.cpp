// Clicks on the call bar of the real console, through the X server: a double
// click chooses the entry under its first press, once. Operators double-click
// by habit; answering a call takes its row away, and the second press must not
// answer the call that moves up under the pointer.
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
};

TEST_F(CallBarClicks, DoubleClickOnAWaitingCallAnswersThatCallOnce)
{
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(linkedAndSettled());
    ASSERT_TRUE(x.activate(main));
    sim->attendantIn.clear();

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

} // namespace
} // namespace desktop
