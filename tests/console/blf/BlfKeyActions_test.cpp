/*
 * Clicks the keys of an open page with simulated mouse events and checks what reaches the link and
 * the edit context. The fixture opens 25 keys: a number on key 0, a heading on key 1, the others
 * free. A left click goes by the key's current background colour, so the tests paint the key first
 * and then compare the recorded messages. A right click sends nothing and fills the context the
 * key menu works on.
 */
#include "BlfEditRig.h"

#include "platform/ui/MenuBar.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace pultora;
using namespace blf_test;

namespace {

class KeyActions : public ::testing::Test {
protected:
    BlfEditRig rig;
    void SetUp() override
    {
        ASSERT_NE(rig.openPage(25, "[BLF1]\r\n0=204\x7FKitchen\r\n1=XXX\x7FSales\r\n"), nullptr);
        rig.link.comm.FeatureCodes[K12_FEAT_CALL_PICKUP] = "*8";
        // Empties the record, so that each test sees only what its own clicks send.
        rig.link.take();
    }
    void paint(int i, quint32 colour) { dispatch::put(rig.page(1)->BT_BLF(i), "BackColor", colour); }
    void click(int i, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(rig.key(1, i), button, mods);
    }
    QMenu* blfMenu() { return rig.main->MenuBar1().find("MenuPopupBLF")->menu(); }
};

TEST_F(KeyActions, AClickPicksUpAtACalledKeyAndDialsInEveryOtherColour)
{
    const BlfColors& c = rig.core->colors();
    struct Case {
        quint32 colour;
        QList<QByteArray> sent;
        QByteArray pickup;
    } cases[] = {
        {c.ColorBlfCalled, {"45 4B 48", "45 42 4A 44"}, "204"},
        {c.ColorBlfIdle, {"45 42 4A 44"}, ""},
        {c.ColorBlfIntBusy, {"45 42 4A 44"}, ""},
        {c.ColorBlfExtBusy, {"45 42 4A 44"}, ""},
        {c.ColorBlfForward, {"45 42 4A 44"}, ""},
        {c.ColorBlfDisturb, {"45 42 4A 44"}, ""},
    };
    for (const Case& k : cases) {
        // Left over from the called case, 204 would fail the empty pickup number expected of the
        // next colours.
        rig.link.comm.state.PickupNumber.clear();
        paint(0, k.colour);
        click(0);
        EXPECT_EQ(rig.sent(), k.sent) << k.colour;
        EXPECT_EQ(rig.link.comm.state.PickupNumber, k.pickup) << k.colour;
    }
}

TEST_F(KeyActions, WithoutAPickupCodeOnlyTheNumberIsSentAndFreeKeysAndHeadingsDoNothing)
{
    rig.link.comm.FeatureCodes[K12_FEAT_CALL_PICKUP].clear();
    paint(0, rig.core->colors().ColorBlfCalled);
    click(0);
    EXPECT_EQ(rig.sent(), QList<QByteArray>{"45 42 4A 44"});
    // Even in the called colour, a heading and a free key have no number to pick up or dial.
    for (const int i : {1, 2}) {
        paint(i, rig.core->colors().ColorBlfCalled);
        click(i);
    }
    EXPECT_TRUE(rig.sent().isEmpty());
}

TEST_F(KeyActions, TheRightButtonAloneRecordsTheKeyAndPopsUpTheKeyMenu)
{
    click(0, Qt::RightButton);
    EXPECT_EQ(rig.context.PageSection, "BLF1");
    EXPECT_EQ(rig.context.KeyIndex, 0);
    EXPECT_EQ(rig.context.KeyNumber, "204");
    EXPECT_EQ(rig.context.KeyControl, rig.key(1, 0));
    EXPECT_EQ(rig.context.PageWindow, rig.page(1));
    EXPECT_TRUE(blfMenu()->isVisible());
    blfMenu()->hide();
    EXPECT_TRUE(rig.sent().isEmpty()); // no dial from the right button

    // Key 2 is clicked while the context holds key 0, so an unchanged 0 and 204 show that a right
    // click with a modifier records nothing.
    for (const Qt::KeyboardModifiers mods : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        click(2, Qt::RightButton, mods);
        EXPECT_EQ(rig.context.KeyIndex, 0);
        EXPECT_EQ(rig.context.KeyNumber, "204");
        EXPECT_FALSE(blfMenu()->isVisible());
    }
    click(1, Qt::RightButton);
    // A heading is recorded too, with an empty number in place of the 204 before.
    EXPECT_EQ(rig.context.KeyIndex, 1);
    EXPECT_EQ(rig.context.KeyNumber, "");
    blfMenu()->hide();
}

} // namespace
