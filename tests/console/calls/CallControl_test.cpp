/*
 * Checks how the call control turns key events, clicks and direct calls into messages for the
 * telephone link. A fixture joins it to fakes: the link fixture records what is sent, asked and
 * traced, and the window holds a call bar that the control's removal callback shortens. A test
 * sets the attendant state, held call and feature codes, sends an event and compares what f.take()
 * returns, which also empties the record for the next step. An answered call leaves the bar, so
 * one key decides which call the next one finds. A used key comes back as 0, while an unused one
 * keeps its value.
 */
#include "console/calls/CallControl.h"
#include "console/core/CallBar.h"
#include "console/core/ConsoleWindow.h"
#include "tests/console/protocol/LinkFakes.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

using List = QList<QByteArray>;

// Two groups of (key, text) entries; the group reports its first entry.
class FakeBar : public CallBar {
public:
    // Indexed by the group number itself, so element 0 is spare, matching the 0 groupNumber gives
    // for an unknown key. Entries count from 1: entry e sits at list position e - 1.
    QList<QByteArray> groups[3];
    int groupNumber(const QByteArray& key) const override { return key == "B1" ? 1 : key == "B2" ? 2 : 0; }
    bool setGroupHeader(int, const QByteArray&) override { return true; }
    QByteArray groupHeader(int) const override { return {}; }
    bool openGroup(int, bool) override { return true; }
    // An empty group yields an empty key, since value() tolerates a missing position.
    QByteArray groupKey(int g) const override { return groups[g].value(0); }
    int entryCount(int g) const override { return int(groups[g].size()); }
    bool addEntry(int g, const QByteArray& key, const QString&, int) override
    {
        groups[g].append(key);
        return true;
    }
    bool removeEntry(int g, int e) override
    {
        // The entry must exist: 0, findEntry's answer for a missing key, would ask for position
        // -1.
        groups[g].removeAt(e - 1);
        return true;
    }
    // A missing key gives -1 + 1 = 0, which the removal callback takes as not found.
    int findEntry(int g, const QByteArray& key) const override { return int(groups[g].indexOf(key)) + 1; }
    QByteArray entryKey(int g, int e) const override { return groups[g].value(e - 1); }
    QString entryText(int, int) const override { return {}; }
    void refresh() override {}
};

class FakeWindow : public ConsoleWindow {
public:
    FakeBar bar;
    void setStatusLine(const QByteArray&) override {}
    QByteArray statusLine() const override { return {}; }
    void setStatusLabel(int, const QByteArray&) override {}
    QByteArray statusLabel(int) const override { return {}; }
    void setDisplayLine(int, const QByteArray&) override {}
    QByteArray displayLine(int) const override { return {}; }
    void setDisplayFrameColor(quint32) override {}
    void setIndicatorVisible(int, bool) override {}
    bool indicatorVisible(int) const override { return false; }
    void setSpeedButtonCaption(const QByteArray&) override {}
    QByteArray speedButtonCaption() const override { return {}; }
    void setSpeedButtonVisible(bool) override {}
    bool speedButtonVisible() const override { return false; }
    bool setMenuCaption(const QByteArray&, const QByteArray&) override { return false; }
    QByteArray menuCaption(const QByteArray&) const override { return {}; }
    bool setMenuVisible(const QByteArray&, bool) override { return false; }
    bool setMenuEnabled(const QByteArray&, bool) override { return false; }
    void setBusyPointer(bool) override {}
    void bringToFront() override {}
    CallBar& callBar() override { return bar; }
};

std::array<short, 13> defaultKeycodes()
{
    std::array<short, 13> k{};
    // An element stands for a command and holds the number of its function key, so here answer,
    // element 2, is on F2.
    for (short i = 0; i < 13; ++i)
        k[size_t(i)] = i;
    return k;
}

struct Calls : ::testing::Test {
    test::LinkFixture f;
    FakeWindow window;
    std::array<short, 13> keycodes = defaultKeycodes();
    List removed;
    // Notes each removal asked for as key/group, such as A17/1, then takes the entry out of the
    // bar. The result is 1 if an entry went and 0 if the key was not there.
    CallControl control{f.comm, keycodes, [this](const QByteArray& key, int group) {
                            removed.append(key + "/" + QByteArray::number(group));
                            const int e = window.bar.findEntry(group, key);
                            return e > 0 && window.bar.removeEntry(group, e) ? 1 : 0;
                        }};

    Calls()
    {
        control.window = &window;
        control.MainGeometry = [] { return std::optional<TwipsRect>(TwipsRect{1500, 900, 6000, 7950}); };
        f.services.traceActive = true;
    }
    // Puts a call in group 1 and sets state 3, the offered state. Both are needed for Space to
    // answer: state 3 with an empty bar leaves the key alone.
    void offer(int ref)
    {
        window.bar.addEntry(1, "A" + QByteArray::number(ref), "", 0);
        f.comm.state.AttendantState = 3;
    }
    int16_t keyUp(int code, int shift = 0)
    {
        // The handler changes its arguments in place, so they need variables of their own; the
        // returned code shows whether the key was used.
        int16_t c = int16_t(code), s = int16_t(shift);
        control.Form_KeyUp(c, s);
        return c;
    }
    int16_t keyPress(char ch)
    {
        // Going through uchar keeps a character above 127 from becoming negative where char is
        // signed.
        int16_t a = int16_t(uchar(ch));
        control.Form_KeyPress(a);
        return a;
    }
};

// Each Space a handler gets is a key event of its own: each answers the first
// offered call, with its trace line. One action per key stroke is the windows' to keep.
TEST_F(Calls, EachSpaceAnswersTheFirstOfferedCallWhicheverHandlerSeesIt)
{
    offer(17);
    offer(18);
    EXPECT_EQ(keyPress(' '), 0);
    EXPECT_EQ(keyUp(32), 0);
    // The last two bytes are the call reference: 17 is 00 11 and 18 is 00 12. The second Space
    // reaches call 18 because the first took A17 out of the bar.
    EXPECT_EQ(f.take(), (List{"7E 00 02 00 11", "7E 00 02 00 12"}));
    EXPECT_EQ(removed, (List{"A17/1", "A18/1"}));
    List spaces;
    for (const QByteArray& t : f.services.trace)
        if (t.startsWith("KUV Space"))
            spaces.append(t);
    EXPECT_EQ(spaces, (List(2, "KUV Space Status:3 Rufnr:")));
}

TEST_F(Calls, SpaceWhileOfferedWithAnEmptyCallBarLeavesTheKeyAlone)
{
    f.comm.state.AttendantState = 3;
    EXPECT_EQ(keyPress(' '), 32);
    EXPECT_TRUE(f.take().isEmpty());
}

TEST_F(Calls, SpaceWithNoCallOfferedOpensTheDialDialog)
{
    f.comm.state.OwnNumber = "10";
    f.services.inputAnswers = {"4711"};
    EXPECT_EQ(keyPress(' '), 0);
    // After the leading 45 each digit goes out as 40 plus its value, so 4711 becomes 44 47 41 41.
    EXPECT_EQ(f.take(), (List{"input T1022", "format 4711 1", "45 44 47 41 41"}));
    const InputRequest& r = f.services.inputs.at(0);
    EXPECT_EQ(r.title, "T1007");
    EXPECT_EQ(r.top, 1400);
    EXPECT_EQ(r.left, 1600);
    EXPECT_EQ(r.caption1, "T1024");
    EXPECT_EQ(r.caption2, "T1025");
    EXPECT_EQ(r.maxLength, 0);
    EXPECT_EQ(f.services.trace.value(0), "KUV Space Status:0 Rufnr:10");
    // Cancelled: nothing dialled.
    EXPECT_EQ(keyPress(' '), 0);
    EXPECT_EQ(f.take(), (List{"input T1022"}));
}

TEST_F(Calls, KeypadSignsAndDigits)
{
    f.comm.state.AttendantState = 4;
    // Zero is sent as 4A, not 40, with 4B and 4C for the star and hash signs. The other four signs
    // send the same messages as F4, F3, F12 and F7 in the next test.
    f.comm.FeatureCodes[K51_FEAT_XCONT_TRANSFER] = "11";
    const struct {
        char key;
        List sent;
    } cases[] = {
        {'5', {"40 45"}}, {'*', {"40 4B"}}, {'#', {"40 4C"}}, {'0', {"40 4A"}},
        {'+', {"7E 0B 00"}}, {'-', {"7E 01 00"}}, {',', {"7E 02 00"}}, {'/', {"7E 0C 02 FF FF"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyPress(c.key), 0) << c.key;
        EXPECT_EQ(f.take(), c.sent) << c.key;
    }
    EXPECT_EQ(keyPress('a'), 'a');
    EXPECT_TRUE(f.take().isEmpty());
}

TEST_F(Calls, FunctionKeysByTheKeyboardTable)
{
    f.comm.state.AttendantState = 4;
    // The held reference ends up in the toggle message of F8 as 00 05.
    f.comm.state.HeldCallRef = 5;
    f.comm.FeatureCodes[K13_FEAT_CALLBACK_SET] = "13";
    f.comm.FeatureCodes[K38_FEAT_MUTE_ON] = "38";
    const struct {
        int key;
        List sent;
    } cases[] = {
        {112 + 2, {"7E 01 00"}},        // F3 release
        {112 + 3, {"7E 0B 00"}},        // F4 transfer
        {112 + 6, {"7E 0C 02 FF FF"}},  // F7 return
        {112 + 7, {"7E 03 02 00 05"}},  // F8 toggle
        {112 + 9, {"45 41 43"}},        // F10 callback
        {112 + 10, {"45 43 48"}},       // F11 mute
        {112 + 11, {"7E 02 00"}},       // F12 consultation
    };
    f.comm.FeatureCodes[K43_FEAT_TOGGLE] = "3";
    for (const auto& c : cases) {
        EXPECT_EQ(keyUp(c.key), 0) << c.key;
        EXPECT_EQ(f.take(), c.sent) << c.key;
    }
    EXPECT_EQ(keyUp(65), 65);
    EXPECT_EQ(keyUp(112), 112); // F1: element 1 has no command
}

TEST_F(Calls, F10WhenIdleIsNotUsed)
{
    f.comm.FeatureCodes[K13_FEAT_CALLBACK_SET] = "13";
    // 121 is F10. The callback code is set, so it is the idle state that leaves the key unused.
    EXPECT_EQ(keyUp(121), 121);
    EXPECT_TRUE(f.take().isEmpty());
}

TEST_F(Calls, CtrlAloneKeepsTheFunctionKeysButCtrlShiftDoesNot)
{
    offer(7);
    // 2 is Ctrl and 3 is Ctrl with Shift. The first key must leave A7 in the bar, or the second
    // would have nothing to answer.
    EXPECT_EQ(keyUp(113, 2), 113);
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_EQ(keyUp(113, 3), 0);
    EXPECT_EQ(f.take(), (List{"7E 00 02 00 07"}));
    EXPECT_EQ(removed, (List{"A7/1"}));
}

TEST_F(Calls, ARearrangedTableMovesTheCommands)
{
    keycodes[2] = 5;  // answer on F5
    keycodes[5] = 2;  // hold on F2
    offer(9);
    // 116 is 111 + 5, thus F5, the key number now held by element 2.
    keyUp(116);
    EXPECT_EQ(f.take(), (List{"7E 00 02 00 09"}));
}

TEST_F(Calls, AnswerAndClicksDoNothingWhileACallIsHeld)
{
    offer(4);
    f.comm.state.HeldCallRef = 2;
    control.answerCall();
    control.Bar_Main_EntryChosen(1, "A4");
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_EQ(window.bar.groups[1], (List{"A4"}));
}

TEST_F(Calls, ClicksOnHeldAndParkedEntriesRetrieveThem)
{
    f.comm.FeatureCodes[K34_FEAT_COMMON_HOLD_OFF] = "34";
    f.comm.FeatureCodes[K10_FEAT_PARKING_OFF] = "10";
    // The entries are not put in the bar first, because the handler works from the key it is
    // given. P12 goes with the common hold code 34 and P3 with the parking code 10; after the
    // pause each digit follows as a message of its own.
    control.Bar_Main_EntryChosen(2, "P12");
    EXPECT_EQ(f.take(), (List{"45 43 44", "pause 0.3", "40 41", "40 42"}));
    control.Bar_Main_EntryChosen(2, "P3");
    EXPECT_EQ(f.take(), (List{"45 41 4A", "pause 0.3", "40 43"}));
}

TEST_F(Calls, AClickAnswersThatCall)
{
    offer(30);
    offer(31);
    control.Bar_Main_EntryChosen(1, "A31");
    // 31 is 1F. A30 came first but stays, since a click takes the chosen call and not the first
    // one as Space does.
    EXPECT_EQ(f.take(), (List{"7E 00 02 00 1F"}));
    EXPECT_EQ(window.bar.groups[1], (List{"A30"}));
}

} // namespace
} // namespace pultora
