// A call walked through the console from the operator's keys, with the bytes
// that reach the simulated telephone system.
#include "tests/console/callcontrol/CallRoadRig.h"

#include "console/core/CallBar.h"
#include "platform/ui/KuvListBox.h"

#include <gtest/gtest.h>

namespace callroad {
namespace {

// The tests press keys in a real console window and check what reaches the simulated telephone
// system and what the call bar shows. Calls enter through offerCall, and the system collects the
// console's messages in attendantIn, which SetUp empties after the start so that index 0 is a
// test's first message. Since the link runs through the event loop, a test waits for a state, an
// entry or a message count before it compares. testName serves as the user name, from which the
// rig derives the loopback address.
QByteArray testName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QByteArray(info->test_suite_name()) + "." + info->name();
}

using List = QList<QByteArray>;

QByteArray hex(const QByteArray& b)
{
    return b.toHex(' ').toUpper();
}

class CallRoad : public ::testing::Test {
protected:
    Rig rig;

    // The own phone book with one VIP caller.
    struct VipBook : pultora::DirectoryServices {
        // Knows one number only, so 0891234 is the VIP and 0897777 the ordinary caller.
        bool Dao_findPhoneNumber(const QByteArray& number) override { return number == "0891234"; }
    } book;

    void SetUp() override
    {
        // Must be set before start(), which hands it to the window; left null, the window would
        // use its own directory.
        rig.directory = &book;
        ASSERT_TRUE(rig.prepare(testName()));
        ASSERT_TRUE(rig.start());
        rig.sim->attendantIn.clear();
    }
    // Does not wait: callers first make sure that the messages have arrived.
    List sentSince(int from) const
    {
        List out;
        for (int i = from; i < rig.sim->attendantIn.size(); ++i)
            out << hex(rig.sim->attendantIn[i]);
        return out;
    }
    pultora::CallBar& bar() { return rig.window().callBar(); }
    void key(Qt::Key k, const char* text = nullptr)
    {
        if (text)
            QTest::keyClick(&rig.window(), k, Qt::NoModifier);
        else
            QTest::keyClick(&rig.window(), k);
    }
    // Runs the event loop until the state is reached, at most 5 seconds, and returns at once if it
    // already holds. In these tests 0 is idle, 3 a call offered and 4 connected.
    bool waitState(int s) { return QTest::qWaitFor([&] { return rig.state().AttendantState == s; }, 5000); }
};

TEST_F(CallRoad, OfferedAnsweredWithSpaceConsultationTransferRelease)
{
    rig.sim->offerCall(148, 11, "0891234");
    rig.sim->offerCall(149, 12, "0897777");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar().entryCount(1) == 2; }, 5000));
    ASSERT_TRUE(waitState(3));
    EXPECT_EQ(bar().entryKey(1, 1), "A148");
    EXPECT_EQ(bar().entryKey(1, 2), "A149");
    EXPECT_TRUE(bar().entryText(1, 1).startsWith("0891234 - ")) << bar().entryText(1, 1).toStdString();
    EXPECT_TRUE(bar().groupHeader(1).endsWith(" - 2")) << bar().groupHeader(1).constData();

    // One Space, two offered calls: one answer, the first call's.
    key(Qt::Key_Space);
    ASSERT_TRUE(waitState(4));
    // The last two bytes are the call reference, high byte first: 148 is 00 94. An answer to the
    // second call would end in 95.
    EXPECT_EQ(sentSince(0), (List{"7E 00 02 00 94"}));
    EXPECT_EQ(bar().entryCount(1), 1);
    EXPECT_EQ(bar().entryKey(1, 1), "A149");
    EXPECT_TRUE(bar().groupHeader(1).endsWith(" - 1"));
    EXPECT_EQ(rig.state().CurrentCallRef, 148);

    // Consultation, transfer and release from the keypad signs.
    QTest::keyClick(&rig.window(), ',');
    QTest::keyClick(&rig.window(), '+');
    // Three messages in all: the answer, then one for each of the two keys.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim->attendantIn.size() >= 3; }, 5000));
    EXPECT_EQ(sentSince(1), (List{"7E 02 00", "7E 0B 00"}));
    QTest::keyClick(&rig.window(), '-');
    ASSERT_TRUE(waitState(0));
    EXPECT_EQ(sentSince(3), (List{"7E 01 00"}));

    // Both offered calls were written to the statistics file.
    const List lines = rig.file("Statistic.txt").split('\n');
    // A missing file reads as empty and splits into one empty line, so this check must stop the
    // test before lines[1] is read.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("1,0891234,")) << lines[0].constData();
    EXPECT_TRUE(lines[1].startsWith("1,0897777,")) << lines[1].constData();
    EXPECT_TRUE(rig.file("Log.trc").startsWith("Start Attendant: "));
}

TEST_F(CallRoad, AnswerKeyHoldAndParkFromTheFunctionKeys)
{
    rig.sim->offerCall(150, 11, "0891234");
    ASSERT_TRUE(waitState(3));
    QTest::keyClick(&rig.window(), Qt::Key_F2);
    ASSERT_TRUE(waitState(4));
    EXPECT_EQ(sentSince(0), (List{"7E 00 02 00 96"}));
    QTest::keyClick(&rig.window(), Qt::Key_F5); // hold
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim->attendantIn.size() >= 2; }, 5000));
    EXPECT_EQ(sentSince(1), (List{"7E 04 00"}));
    ASSERT_TRUE(waitState(0)); // the system holds the call and frees the console
    rig.sim->offerCall(151, 12, "0897777");
    ASSERT_TRUE(waitState(3));
    QTest::keyClick(&rig.window(), Qt::Key_F2);
    ASSERT_TRUE(waitState(4));
    QTest::keyClick(&rig.window(), Qt::Key_F6); // park at the first free position
    // Five so far: answer, hold, second answer, and two for parking.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim->attendantIn.size() >= 5; }, 5000));
    EXPECT_EQ(sentSince(2), (List{"7E 00 02 00 97", "45 4B 45 46", "40 41"})); // *56 en bloc, then position 1
    // Ctrl with a function key is the menu's, not the console's.
    QTest::keyClick(&rig.window(), Qt::Key_F3, Qt::ControlModifier);
    // A message that must not come cannot be waited for, so the event loop gets 100 ms in which a
    // wrong one would arrive.
    QTest::qWait(100);
    EXPECT_EQ(rig.sim->attendantIn.size(), 5);
}

TEST_F(CallRoad, VipCallerGetsTheVipIconWithTheOwnPhoneBookOnly)
{
    const pultora::CallIcons icons = rig.core->callIcons();
    rig.sim->offerCall(160, 11, "0891234");
    rig.sim->offerCall(161, 12, "0897777");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar().entryCount(1) == 2; }, 5000));
    EXPECT_EQ(rig.window().Bar_Main().entryIcon(1, 1), icons.Vip_Call);
    EXPECT_EQ(rig.window().Bar_Main().entryIcon(1, 2), icons.Call_Intern);
    // The book would still say yes to 0891234, but with type 1 in use its answer must no longer
    // lead to the VIP icon.
    book.setPhoneBookType(1);
    rig.sim->offerCall(160, 11, "0891234");
    // Offering 160 again moves it behind 161. The count stays at 2 and would end the wait too
    // early, so the wait is for the key in second place, which was A161 until now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar().entryKey(1, 2) == "A160"; }, 5000));
    EXPECT_EQ(rig.window().Bar_Main().entryIcon(1, 2), icons.Call_Intern);
}

TEST_F(CallRoad, AnOfferedCallRestoresTheMinimisedWindowOnlyWhenShowIsOne)
{
    rig.core->SaveSetting("Sonstiges", "Show", "0");
    rig.window().showMinimized();
    rig.sim->offerCall(170, 11, "0891234");
    // The entry in the call bar shows that the offer was handled; only then does a window still
    // minimised prove anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar().entryCount(1) == 1; }, 5000));
    EXPECT_TRUE(rig.window().windowState() & Qt::WindowMinimized);
    // Changed while the console runs: the next offered call must follow it without a restart.
    rig.core->SaveSetting("Sonstiges", "Show", "1");
    rig.sim->offerCall(171, 12, "0897777");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar().entryCount(1) == 2; }, 5000));
    EXPECT_FALSE(rig.window().windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(rig.window().isVisible());
}

} // namespace
} // namespace callroad
