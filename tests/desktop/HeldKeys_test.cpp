// A key held down is one key stroke in the main window and in every window
// that passes its keys on to it, however busy the machine: the X server
// repeats a held key, and on a loaded machine the repeats used to reach the
// console as strokes of their own.
#include "tests/desktop/BusyCores.h"
#include "tests/desktop/DesktopConsole.h"

#include <ostream>

namespace desktop {
namespace {

using List = QList<QByteArray>;

class HeldKeys : public DesktopConsole {
protected:
    void SetUp() override { setUpWithRelay(); }

    // Starts the console and waits until it works off what the system sends.
    quint64 start(const QByteArray& settingsExtra = QByteArray())
    {
        writeSettings(settingsExtra, true);
        return startLinkedInFront();
    }

    // Holds a key down as a finger does, for 1.5 s, with the X server's key repeat on.
    bool hold(const QString& key)
    {
        return x.xdotool({"keydown", key, "sleep", "1.5", "keyup", key});
    }

    void answerKeyHeld(const QString& key, const QByteArray& settings);
};

TEST_F(HeldKeys, HeldReleaseKeyReleasesOnceOnABusyMachine)
{
    const quint64 main = start();
    ASSERT_NE(main, 0u);
    sim->offerCall(148, 11, "0891234");
    ASSERT_TRUE(settled());
    ASSERT_TRUE(x.type({"space"}));
    ASSERT_TRUE(sentCount(1));
    ASSERT_TRUE(settled());
    ASSERT_EQ(sent(), (List{"7E 00 02 00 94"}));

    const BusyCores busy;
    ASSERT_TRUE(hold("F3"));
    ASSERT_TRUE(sentCount(2));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), (List{"7E 00 02 00 94", "7E 01 00"}));
}

// Two calls wait; the answer key held answers the first of them only.
void HeldKeys::answerKeyHeld(const QString& key, const QByteArray& settings)
{
    const quint64 main = start(settings);
    ASSERT_NE(main, 0u);
    sim->offerCall(148, 11, "0891234");
    sim->offerCall(149, 12, "0897777");
    ASSERT_TRUE(settled());
    const BusyCores busy;
    ASSERT_TRUE(hold(key));
    ASSERT_TRUE(sentCount(1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), (List{"7E 00 02 00 94"}));
}

TEST_F(HeldKeys, HeldAnswerKeyAnswersOneOfTwoWaitingCalls)
{
    answerKeyHeld("F12", "[Keycode]\r\nKey_Answer=12\r\n"); // F12 set to answer
}

TEST_F(HeldKeys, HeldSpaceAnswersOneOfTwoWaitingCalls)
{
    answerKeyHeld("space", QByteArray());
}

// Which window has the focus while the key is held.
enum class Focus { MainWindow, BlfPage, Toolbar };

struct HeldCase {
    Focus focus;
    const char* key;
    bool connected;     // a call answered first, else two calls waiting
    List sentAfterHold; // what the system got, in all
};

void PrintTo(const HeldCase& c, std::ostream* os)
{
    static const char* const names[] = {"main window", "BLF page", "toolbar"};
    *os << names[int(c.focus)] << ", " << c.key << (c.connected ? " in a call" : " with two calls waiting");
}

class HeldKeysInEveryWindow : public HeldKeys, public ::testing::WithParamInterface<HeldCase> {};

// The main window acts when a key comes up, the BLF page and the toolbar when
// it goes down (passing it on to the main window), and a sign ("-" releases)
// when it is typed: either way a key held for a while answers one call, or
// releases once.
TEST_P(HeldKeysInEveryWindow, AHeldKeyGivesOneCommand)
{
    const HeldCase& c = GetParam();
    const quint64 main = start("ShowToolbar=1\r\n[Blf1]\r\nBLF_Show=1\r\nCaption=Front desk\r\n");
    ASSERT_NE(main, 0u);
    const quint64 page = x.findWindow(QStringLiteral("^Front desk$"));
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    ASSERT_NE(page, 0u);
    ASSERT_NE(toolbar, 0u);
    ASSERT_TRUE(x.activate(main));
    sim->attendantIn.clear();
    sim->offerCall(148, 11, "0891234");
    if (c.connected) {
        ASSERT_TRUE(settled());
        ASSERT_TRUE(x.type({"space"}));
        ASSERT_TRUE(sentCount(1));
    } else {
        sim->offerCall(149, 12, "0897777");
    }
    ASSERT_TRUE(settled());
    const quint64 focus[] = {main, page, toolbar};
    ASSERT_TRUE(x.activate(focus[int(c.focus)]));

    {
        const BusyCores busy;
        ASSERT_TRUE(hold(c.key));
        ASSERT_TRUE(sentCount(c.sentAfterHold.size()));
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent(), c.sentAfterHold);
}

const List kAnswered{"7E 00 02 00 94"};
const List kReleased{"7E 00 02 00 94", "7E 01 00"};

INSTANTIATE_TEST_SUITE_P(Windows, HeldKeysInEveryWindow,
                         ::testing::Values(HeldCase{Focus::MainWindow, "F2", false, kAnswered},
                                           HeldCase{Focus::MainWindow, "F3", true, kReleased},
                                           HeldCase{Focus::BlfPage, "F2", false, kAnswered},
                                           HeldCase{Focus::BlfPage, "F3", true, kReleased},
                                           HeldCase{Focus::Toolbar, "F2", false, kAnswered},
                                           HeldCase{Focus::Toolbar, "F3", true, kReleased},
                                           HeldCase{Focus::MainWindow, "minus", true, kReleased},
                                           HeldCase{Focus::Toolbar, "minus", true, kReleased}));

// A key held in the question (Return dials, Escape cancels) closes it once;
// the key's repeats and release that reach the main window after it leave the
// next Space its stroke: the question opens again every round.
struct HeldInTheQuestion {
    const char* key;
    const char* typed;     // typed into the question first
    QByteArray dialled;    // what the held key dialled, if anything
};

void PrintTo(const HeldInTheQuestion& c, std::ostream* os)
{
    *os << c.key << " held";
}

class KeyHeldInTheQuestion : public RelayedConsole, public ::testing::WithParamInterface<HeldInTheQuestion> {};

TEST_P(KeyHeldInTheQuestion, TheNextSpaceOpensTheQuestionAgain)
{
    const HeldInTheQuestion& c = GetParam();
    const quint64 main = startLinkedInFront();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(settled());
    sim->attendantIn.clear();
    const qsizetype dialledBefore = sim->exchange.dialled.size();
    const BusyCores busy;
    ASSERT_TRUE(x.type({"space"}));
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const quint64 question = x.findWindow(QStringLiteral("^New$"));
        ASSERT_NE(question, 0u) << "sent " << sent().join(" | ").constData();
        ASSERT_TRUE(x.activate(question));
        const QStringList typed = QString::fromLatin1(c.typed).split(' ', Qt::SkipEmptyParts);
        ASSERT_TRUE(typed.isEmpty() || x.type(typed));
        ASSERT_TRUE(x.xdotool({"keydown", c.key, "sleep", "1.5", "keyup", c.key}));
        ASSERT_TRUE(waitFor([&] { return x.wmState(question).isEmpty(); }));
        ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.type({"F3", "space"}));
    }
    ASSERT_NE(x.findWindow(QStringLiteral("^New$")), 0u);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sim->exchange.dialled.mid(dialledBefore), List(c.dialled.isEmpty() ? 0 : 10, c.dialled));
    for (const QByteArray& message : sent())
        EXPECT_FALSE(message.startsWith("40 ")) << "a keypad key went into the call: " << message.constData();
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyHeldInTheQuestion,
                         ::testing::Values(HeldInTheQuestion{"Return", "1 0 1", "101"},
                                           HeldInTheQuestion{"Escape", "", ""}),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace desktop
