// One call held and retrieved, parked and retrieved, then toggled with a
// consultation party, with the simulated system answering every command: the
// bytes the console sends, the call bar, the console state and the log.
#include "tests/console/callcontrol/CallRoadRig.h"

#include "console/core/CallBar.h"
#include "platform/ui/KuvListBox.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace callroad {
namespace {

using List = QList<QByteArray>;

class CallRoadHoldParkToggle : public ::testing::Test {
protected:
    Rig rig;
    List errors;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(rig.prepare(QByteArray(info->test_suite_name()) + "." + info->name()));
        QObject::connect(rig.core.get(), &pultora::ConsoleCore::errorRecorded,
                         [this](const pultora::ErrorRecord& r) { errors << r.source + ": " + r.text; });
        ASSERT_TRUE(rig.start());
        rig.sim->attendantIn.clear();
    }

    pultora::CallBar& bar() { return rig.window().callBar(); }
    const pultora::ConsoleState& state() { return rig.state(); }

    // What the console sent since the last call, as upper-case hex; waits
    // until at least count messages have come.
    List sent(int count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.sim->attendantIn.size() - seen_ >= count; }, 5000));
        List out;
        for (; seen_ < rig.sim->attendantIn.size(); ++seen_)
            out << rig.sim->attendantIn[seen_].toHex(' ').toUpper();
        return out;
    }
    bool settled(int attendantState, int current, int held)
    {
        return QTest::qWaitFor([&] {
            return state().AttendantState == attendantState && state().CurrentCallRef == current
                   && state().HeldCallRef == held;
        }, 5000);
    }
    void functionKey(Qt::Key k) { QTest::keyClick(&rig.window(), k); }
    // A left click on an entry of the call bar, where the operator would click.
    void clickEntry(int group, int entry)
    {
        QTreeWidget* view = rig.window().Bar_Main().view();
        QTreeWidgetItem* item = view->topLevelItem(group - 1)->child(entry - 1);
        ASSERT_NE(item, nullptr);
        view->scrollToItem(item);
        const QRect r = view->visualItemRect(item);
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

private:
    int seen_ = 0;
};

constexpr int kIdle = 0, kOffered = 3, kConnected = 4;
constexpr int kNoCall = -1, kNoHeld = 65535, kNoRef = 65535;

TEST_F(CallRoadHoldParkToggle, HoldRetrieveParkRetrieveAndToggle)
{
    rig.sim->offerCall(150, 11, "0891234");
    ASSERT_TRUE(settled(kOffered, kNoCall, kNoHeld));
    ASSERT_EQ(bar().entryCount(1), 1);
    EXPECT_EQ(bar().entryKey(1, 1), "A150");

    functionKey(Qt::Key_F2); // answer
    EXPECT_EQ(sent(1), (List{"7E 00 02 00 96"}));
    ASSERT_TRUE(settled(kConnected, 150, kNoHeld));
    EXPECT_EQ(bar().entryCount(1), 0);

    // Hold: the system holds the call at position 11 and frees the console.
    functionKey(Qt::Key_F5);
    EXPECT_EQ(sent(1), (List{"7E 04 00"}));
    ASSERT_TRUE(settled(kIdle, kNoCall, kNoHeld));
    ASSERT_EQ(bar().entryCount(2), 1);
    EXPECT_EQ(bar().entryKey(2, 1), "P11");
    // Number, name, no hold text, and the port that the speed button shows.
    EXPECT_EQ(bar().entryText(2, 1), QStringLiteral("0891234 Meier  --> 100"));
    EXPECT_EQ(rig.window().Bar_Main().entryIcon(2, 1), 10);
    EXPECT_TRUE(bar().groupHeader(2).endsWith(" - 1")) << bar().groupHeader(2).constData();
    EXPECT_EQ(state().HoldCallIndex, -1);

    // Retrieve it from the call bar: the held-call code, then the position digit by digit.
    clickEntry(2, 1);
    EXPECT_EQ(sent(3), (List{"45 4C 45 47", "40 41", "40 41"})); // #57, 1, 1
    ASSERT_TRUE(settled(kConnected, 150, kNoHeld));
    EXPECT_EQ(bar().entryCount(2), 0);
    EXPECT_TRUE(bar().groupHeader(2).endsWith(" - 0")) << bar().groupHeader(2).constData();

    // Park at the first free position, 1.
    functionKey(Qt::Key_F6);
    EXPECT_EQ(sent(2), (List{"45 4B 45 46", "40 41"})); // *56, 1
    ASSERT_TRUE(settled(kIdle, kNoCall, kNoHeld));
    ASSERT_EQ(bar().entryCount(2), 1);
    EXPECT_EQ(bar().entryKey(2, 1), "P1");
    EXPECT_EQ(bar().entryText(2, 1), QStringLiteral("0891234 Meier  --> 100"));
    EXPECT_EQ(rig.window().Bar_Main().entryIcon(2, 1), 9);
    EXPECT_TRUE(state().Park_Slots[1]);

    clickEntry(2, 1);
    EXPECT_EQ(sent(2), (List{"45 4C 45 46", "40 41"})); // #56, 1
    ASSERT_TRUE(settled(kConnected, 150, kNoHeld));
    EXPECT_EQ(bar().entryCount(2), 0);
    EXPECT_FALSE(state().Park_Slots[1]);

    // Consultation with extension 102, dialled key by key; the system calls it 400.
    QTest::keyClick(&rig.window(), ',');
    EXPECT_EQ(sent(1), (List{"7E 02 00"}));
    ASSERT_TRUE(settled(kConnected, kNoRef, 150));
    QTest::keyClicks(&rig.window(), "102");
    EXPECT_EQ(sent(3), (List{"40 41", "40 4A", "40 42"}));
    ASSERT_TRUE(settled(kConnected, 400, 150));

    // Toggle to the waiting caller and back; each toggle names the waiting call.
    functionKey(Qt::Key_F8);
    EXPECT_EQ(sent(1), (List{"7E 03 02 00 96"}));
    ASSERT_TRUE(settled(kConnected, 150, 400));
    functionKey(Qt::Key_F8);
    EXPECT_EQ(sent(1), (List{"7E 03 02 01 90"}));
    ASSERT_TRUE(settled(kConnected, 400, 150));

    // Releasing the party brings the caller back; releasing the caller frees the console.
    QTest::keyClick(&rig.window(), '-');
    EXPECT_EQ(sent(1), (List{"7E 01 00"}));
    ASSERT_TRUE(settled(kConnected, 150, kNoHeld));
    QTest::keyClick(&rig.window(), '-');
    EXPECT_EQ(sent(1), (List{"7E 01 00"}));
    ASSERT_TRUE(settled(kIdle, kNoCall, kNoHeld));

    EXPECT_EQ(bar().entryCount(1), 0);
    EXPECT_EQ(bar().entryCount(2), 0);
    EXPECT_TRUE(rig.sim->exchange.calls.isEmpty());
    EXPECT_TRUE(rig.sim->exchange.unknown.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').constData();
    const QByteArray log = rig.file("Log.trc");
    EXPECT_TRUE(log.startsWith("Start Attendant: "));
    EXPECT_FALSE(log.contains("Kuv ERR")) << log.constData();
}

// The hold text stays in the console: the call bar shows it as the operator
// typed it, also letters Windows-1252 has not, beside the system's number and name.
TEST_F(CallRoadHoldParkToggle, HoldTextShowsLetterForLetter)
{
    rig.core->SaveSetting("Sonstiges", "HoldText", "1");
    rig.sim->offerCall(150, 11, "0891234");
    ASSERT_TRUE(settled(kOffered, kNoCall, kNoHeld));
    functionKey(Qt::Key_F2);
    ASSERT_TRUE(settled(kConnected, 150, kNoHeld));

    const QString texts[] = {QStringLiteral(u"B\u00F3l \u03B8 \u1F08"),  // Ból θ Ἀ
                             QStringLiteral(u"M\u00FCller \u017D\u017E")}; // Müller Žž, all in 1252
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        rig.prompter->answerInputText(text);
        functionKey(Qt::Key_F5);
        ASSERT_TRUE(settled(kIdle, kNoCall, kNoHeld));
        ASSERT_EQ(bar().entryCount(2), 1);
        // What the row shows on the screen.
        const QTreeWidgetItem* row = rig.window().Bar_Main().view()->topLevelItem(1)->child(0);
        EXPECT_EQ(row->text(0), QStringLiteral("0891234 Meier  -> ") + text + QStringLiteral(" --> 100"))
            << row->text(0).toStdString();
        clickEntry(2, 1);
        ASSERT_TRUE(settled(kConnected, 150, kNoHeld));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').constData();
}

} // namespace
} // namespace callroad
