// Keys typed on a keyboard reach the console's call control through the X
// server, the window manager and the focused control, as an operator's do:
// each key sends its message to the telephone system exactly once.
#include "tests/desktop/DesktopConsole.h"

#include <ostream>

namespace desktop {
namespace {

using List = QList<QByteArray>;

// How a Space reaches the X server.
enum class Tap {
    Typed, // press, a pause, release, as a keyboard sends them
    Quick  // press and release back to back, as a late program reads a quick tap
};

class TypedKeys : public RelayedConsole {
protected:
    void spaceAfterAnswering(Tap tap, int rounds);
};

TEST_F(TypedKeys, AnswerHoldParkReleaseDigitAndDialFromTheKeyboard)
{
    const quint64 main = startLinkedInFront();
    ASSERT_NE(main, 0u);

    // Two offered calls, one Space: the first call is answered, once.
    sim->offerCall(148, 11, "0891234");
    sim->offerCall(149, 12, "0897777");
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"space"}));
    ASSERT_TRUE(sentCount(1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), (List{"7E 00 02 00 94"}));

    // F5 holds the call; F2 answers the other offered call; F6 parks it
    // (the park code en bloc, then the first free position).
    ASSERT_TRUE(x.type({"F5"}));
    ASSERT_TRUE(sentCount(2));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"F2"}));
    ASSERT_TRUE(sentCount(3));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"F6"}));
    ASSERT_TRUE(sentCount(5));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), (List{"7E 00 02 00 94", "7E 04 00", "7E 00 02 00 95", "45 4B 45 46", "40 41"}));

    // A new call: F2 answers it, F3 releases it; a digit sends its one key
    // message (digits travel as 0x40 + their value, 0 as ten).
    sim->offerCall(150, 11, "0891234");
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"F2"}));
    ASSERT_TRUE(sentCount(6));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"F3"}));
    ASSERT_TRUE(sentCount(7));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"5"}));
    ASSERT_TRUE(sentCount(8));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent().mid(5), (List{"7E 00 02 00 96", "7E 01 00", "40 45"}));

    // Space with no call offered opens the dial dialog; the typed number is dialled.
    ASSERT_TRUE(x.type({"space"}));
    const quint64 dialog = x.findWindow(QStringLiteral("^New$"));
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(x.activate(dialog));
    ASSERT_TRUE(x.type({"1", "0", "2", "Return"}));
    ASSERT_TRUE(waitFor([&] { return sim->exchange.dialled.contains("102"); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent().mid(8), (List{"45 41 4A 42"}));
}

// Once a call is answered, Space asks for a number to dial in consultation,
// however soon after the answer it comes, however quick the tap and however
// often: a Space that opened the question last round must not keep the next
// one from opening it, nor the digits typed next go into the call.
void TypedKeys::spaceAfterAnswering(Tap tap, int rounds)
{
    const quint64 main = startLinkedInFront();
    ASSERT_NE(main, 0u);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const int ref = 200 + round;
        sim->attendantIn.clear();
        sim->offerCall(ref, 12, "0895");
        ASSERT_TRUE(settled());
        ASSERT_TRUE(x.type({"F2"}));
        ASSERT_TRUE(sentCount(1));
        ASSERT_TRUE(settled());
        const QByteArray answer = "7E 00 02 00 " + QByteArray::number(ref, 16).toUpper();
        ASSERT_EQ(sent(), (List{answer}));

        if (tap == Tap::Typed) {
            ASSERT_TRUE(x.type({"space"}));
        } else {
            ASSERT_TRUE(x.activate(main));
            ASSERT_TRUE(x.xdotool({"key", "--delay", "0", "space"}));
        }
        // A loaded machine may take its time; a Space that is lost never opens it.
        const quint64 question = x.findWindow(QStringLiteral("^New$"));
        ASSERT_NE(question, 0u) << "sent " << sent().join(" | ").constData();
        ASSERT_TRUE(x.activate(question));
        ASSERT_TRUE(x.type({"Escape"}));
        ASSERT_TRUE(waitFor([&] { return x.wmState(question).isEmpty(); }));
        ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.type({"F3"}));
        ASSERT_TRUE(sentCount(2));
        ASSERT_TRUE(settled());
        ASSERT_EQ(sent(), (List{answer, "7E 01 00"}));
    }
}

TEST_F(TypedKeys, SpaceAfterAnsweringOpensTheDialQuestionEveryRound)
{
    spaceAfterAnswering(Tap::Typed, 50);
}

TEST_F(TypedKeys, AQuickSpaceAfterAnsweringOpensTheDialQuestionEveryRound)
{
    spaceAfterAnswering(Tap::Quick, 20);
}

} // namespace
} // namespace desktop
