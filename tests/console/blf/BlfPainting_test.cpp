/*
 * Checks how a state reported for a number is painted on the keys and the speed button that show
 * that number. paintOf turns a state into a colour and a picture; Show_BLF_Status applies one
 * report, and the two refresh calls on the pages paint from the port table. Painting lets pending
 * events run on the way, so a page can close in the middle of it. The last tests use queued calls
 * that post themselves again to time such a close and to count how often events ran.
 */
#include "BlfRig.h"

#include "console/blf/BlfPaint.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/SystemColors.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pultora;
using namespace blf_test;

namespace {

const QByteArray SEP(1, '\x7F');

TEST(BlfPaint, TheColourDecidesTheForwardingAndDoNotDisturbPictures)
{
    using P = BlfPaint::Picture;
    BlfColors same;
    same.ColorBlfIntBusy = same.ColorBlfForward;
    same.ColorBlfDisturb = same.ColorBlfForward;
    // State 3 takes the busy colour, which here equals the forwarding colour, so the forwarding
    // picture comes up on the idle colour. The picture goes by the colour, not by the state code.
    EXPECT_EQ(paintOf(same, 3), (BlfPaint{P::Forwarded, same.ColorBlfIdle}));
    // With forwarding and do-not-disturb alike, forwarding wins.
    EXPECT_EQ(paintOf(same, 8), (BlfPaint{P::Forwarded, same.ColorBlfIdle}));
    BlfColors calledLikeDnd;
    calledLikeDnd.ColorBlfCalled = calledLikeDnd.ColorBlfDisturb;
    // State 7 takes the called colour, here made equal to do-not-disturb, and so shows that
    // picture.
    EXPECT_EQ(paintOf(calledLikeDnd, 7).picture, P::DoNotDisturb);
}

// Two pages with the number 204 on page 1's keys 0 and 3, 0204 on key 1, and
// 204 on page 2's key 2; the speed button shows 204.
class BlfPainting : public ::testing::Test {
protected:
    BlfRig rig;
    QColor idle = SystemColors::fromApplication().color(SystemColors::ButtonFace);

    void SetUp() override
    {
        rig.keyFile("[BLF1]\r\n0=204" + SEP + "Kitchen\r\n1=0204" + SEP + "Zero\r\n3=204\r\n"
                    "[BLF2]\r\n2=204\r\n");
        for (const char* section : {"Blf1", "Blf2"}) {
            rig.setting(section, "BLF_Show", "1");
            rig.setting(section, "Totalcount", "25");
        }
        rig.make();
        rig.pages->Show_BLF_Forms();
        ASSERT_TRUE(rig.page(1) && rig.page(2));
        rig.main->setSpeedButtonCaption("204");
    }

    QWidget* speed() const { return rig.main->findChild<QWidget*>("SpeedBt"); }
    QPixmap indicator(const char* name) const { return rig.main->findChild<QLabel*>(name)->pixmap(); }
    // The background, away from caption, picture and border.
    static QColor background(QWidget* w) { return w->grab().toImage().pixelColor(w->width() - 6, w->height() / 2); }
    QColor colour(quint32 ole) const { return ole::toQColor(ole, SystemColors::fromApplication()); }
};

struct StateCase {
    int state;
    const char* picture; // indicator whose picture the control shows; null: none
    // A member pointer, so the case names a colour slot and the value is read from the rig's own
    // colours when the case runs.
    quint32 BlfColors::*colour;
};

TEST_F(BlfPainting, EveryStateCodeOnAKeyAndOnTheSpeedButton)
{
    const StateCase cases[] = {
        {1, nullptr, &BlfColors::ColorBlfIdle},      {2, nullptr, &BlfColors::ColorBlfCalled},
        {7, nullptr, &BlfColors::ColorBlfCalled},    {3, nullptr, &BlfColors::ColorBlfIntBusy},
        {4, nullptr, &BlfColors::ColorBlfExtBusy},   {6, "Lm_Pic_2", &BlfColors::ColorBlfIdle},
        {8, "PictureStop", &BlfColors::ColorBlfIdle}, {80, "Lm_Pic_1", &BlfColors::ColorBlfIdle},
        {0, nullptr, &BlfColors::ColorBlfIdle},      {9, nullptr, &BlfColors::ColorBlfIdle},
        {81, nullptr, &BlfColors::ColorBlfIdle},
    };
    const BlfColors& c = rig.core->colors();
    QWidget* key = rig.key(1, 0);
    // The cases run on the same key one after the other, so 0 after 80 also shows that the picture
    // of the previous state is taken off.
    for (const StateCase& k : cases) {
        SCOPED_TRACE(k.state);
        rig.status->Show_BLF_Status("204", int16_t(k.state), 0, 0);
        const quint32 want = c.*k.colour;
        EXPECT_EQ(key->property("BackColor").toUInt(), want);
        EXPECT_EQ(speed()->property("BackColor").toUInt(), want);
        EXPECT_EQ(background(key), colour(want));
        EXPECT_EQ(background(speed()), colour(want));
        const QPixmap keyImage = key->property("Image").value<QPixmap>();
        const QPixmap speedPicture = speed()->property("Picture").value<QPixmap>();
        if (k.picture) {
            EXPECT_EQ(keyImage.toImage(), indicator(k.picture).toImage());
            EXPECT_EQ(speedPicture.toImage(), indicator(k.picture).toImage());
        } else {
            EXPECT_TRUE(keyImage.isNull());
            EXPECT_TRUE(speedPicture.isNull());
        }
    }
    // State 5 changes nothing, not even the speed button.
    rig.status->Show_BLF_Status("204", 4, 0, 0);
    // State 4 went before because its colour differs from idle: a 5 painted as idle would be
    // noticed.
    rig.status->Show_BLF_Status("204", 5, 0, 0);
    EXPECT_EQ(key->property("BackColor").toUInt(), c.ColorBlfExtBusy);
    EXPECT_EQ(speed()->property("BackColor").toUInt(), c.ColorBlfExtBusy);
}

TEST_F(BlfPainting, EveryKeyWithTheNumberOnBothPagesAndNoOtherNumber)
{
    const quint32 busy = rig.core->colors().ColorBlfIntBusy;
    rig.status->Show_BLF_Status("204", 3, 0, 0);
    EXPECT_EQ(rig.key(1, 0)->property("BackColor").toUInt(), busy);
    EXPECT_EQ(rig.key(1, 3)->property("BackColor").toUInt(), busy);
    EXPECT_EQ(rig.key(2, 2)->property("BackColor").toUInt(), busy);
    EXPECT_EQ(rig.key(1, 1)->property("BackColor").toUInt(), 0x8000000Fu); // 0204 is another number
    EXPECT_EQ(rig.key(1, 2)->property("BackColor").toUInt(), 0x8000000Fu);
    rig.status->Show_BLF_Status("0204", 4, 0, 0);
    EXPECT_EQ(rig.key(1, 1)->property("BackColor").toUInt(), rig.core->colors().ColorBlfExtBusy);
    EXPECT_EQ(rig.key(1, 0)->property("BackColor").toUInt(), busy);
    // The speed button alone.
    rig.status->Show_BLF_Status("204", 6, 1, 0);
    // The third argument, 1 here, leaves out the keys: they keep the busy colour and get no
    // picture.
    EXPECT_FALSE(speed()->property("Picture").value<QPixmap>().isNull());
    EXPECT_EQ(rig.key(1, 0)->property("BackColor").toUInt(), busy);
    EXPECT_TRUE(rig.key(1, 0)->property("Image").value<QPixmap>().isNull());
}

TEST_F(BlfPainting, AForwardedKeyThatTurnsBusyLosesItsPicture)
{
    rig.status->Show_BLF_Status("204", 6, 0, 0);
    QWidget* key = rig.key(1, 0);
    EXPECT_FALSE(key->property("Image").value<QPixmap>().isNull());
    EXPECT_EQ(background(key), idle);
    rig.status->Show_BLF_Status("204", 4, 0, 0);
    EXPECT_TRUE(key->property("Image").value<QPixmap>().isNull());
    EXPECT_EQ(background(key), colour(rig.core->colors().ColorBlfExtBusy));
}

TEST_F(BlfPainting, AClosedPageIsNotPaintedAndRefreshesReachTheOpenOne)
{
    rig.pages->unloadPage(2);
    rig.settle();
    EXPECT_EQ(rig.page(2), nullptr);
    // Port 12 holds 204 in state 3. Port 13 holds 0204 in state 8, which gives a picture on the
    // idle colour, so key 1 is checked by its image.
    rig.port(12, "204", 3);
    rig.port(13, "0204", 8);
    rig.pages->Refresh_BLF_Status();
    EXPECT_EQ(rig.key(1, 0)->property("BackColor").toUInt(), rig.core->colors().ColorBlfIntBusy);
    EXPECT_FALSE(rig.key(1, 1)->property("Image").value<QPixmap>().isNull());
    // Refresh_BLF_Status paints from the port table and leaves no state file. After
    // Refresh_BLF_Tasten the states can be read back through netState, 4 for 204 and 8 for 0204.
    EXPECT_FALSE(QFile::exists(rig.core->paths().File_NetState));
    rig.port(12, "204", 4);
    rig.pages->Refresh_BLF_Tasten();
    EXPECT_EQ(rig.key(1, 0)->property("BackColor").toUInt(), rig.core->colors().ColorBlfExtBusy);
    EXPECT_EQ(rig.netState->read("204"), "4");
    EXPECT_EQ(rig.netState->read("0204"), "8");
}

// Runs an action once pending events have run a given number of times: each
// run of the event queue takes one step of the countdown.
class AfterRuns : public QObject {
public:
    // The constructor takes the first step itself, so with runs 1 the action comes in the first
    // queued call, and with 4 in the fourth.
    AfterRuns(int runs, std::function<void()> action) : m_runs(runs), m_action(std::move(action)) { step(); }

private:
    void step()
    {
        if (m_runs-- <= 0) {
            m_action();
            return;
        }
        QMetaObject::invokeMethod(this, [this] { step(); }, Qt::QueuedConnection);
    }
    int m_runs;
    std::function<void()> m_action;
};

TEST_F(BlfPainting, APageClosedWhileItIsPaintedEndsItsWalkAndTheOtherPageIsPainted)
{
    QByteArray file = "[BLF1]\r\n";
    for (int i = 0; i < 25; ++i)
        file += QByteArray::number(i) + "=777\r\n";
    file += "[BLF2]\r\n5=777\r\n";
    rig.keyFile(file);
    rig.pages->Load_BLF_Captions(*rig.page(1), "Blf1");
    rig.pages->Load_BLF_Captions(*rig.page(2), "Blf2");
    const quint32 busy = rig.core->colors().ColorBlfExtBusy;
    for (int runs : {1, 4, 9, 15}) {
        SCOPED_TRACE(runs);
        if (!rig.page(1)) {
            rig.pages->Show_BLF_Forms();
            ASSERT_NE(rig.page(1), nullptr);
        }
        // Back to idle first: page 2's key would otherwise still hold the busy colour of the last
        // round, and the check on it below would prove nothing.
        rig.status->Show_BLF_Status("777", 1, 0, 0);
        // The pointer turns null once the page is deleted, which may come during the paint call or
        // only with settle().
        QPointer<frm_Blf> page1 = rig.page(1);
        // Every colour a key of page 1 takes, and whether the page had closed by then.
        int paintedBeforeClose = 0, paintedAfterClose = 0;
        bool closed = false;
        for (int i = 0; i < page1->keyCount(); ++i)
            QObject::connect(page1->BT_BLF(i), &ComControlSite::controlPropertyChanged, [&](const QString& name) {
                if (name == "BackColor")
                    ++(closed ? paintedAfterClose : paintedBeforeClose);
            });
        AfterRuns closer(runs, [&] {
            // Set before the close, so a key painted while the page closes counts as painted after
            // it.
            closed = true;
            page1->close();
        });
        rig.status->Show_BLF_Status("777", 4, 0, 0);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(!page1 || page1->isUnloaded());
        // The walk ends with the key it was painting when the page closed.
        EXPECT_EQ(paintedAfterClose, 0);
        // Only the longest countdown is expected to land between the first and the last of the 25
        // keys, so only there is the number painted before the close checked.
        if (runs == 15) {
            EXPECT_GT(paintedBeforeClose, 0);
            EXPECT_LT(paintedBeforeClose, 25);
        }
        EXPECT_FALSE(rig.core->flags().Blf1Shown);
        EXPECT_EQ(rig.key(2, 5)->property("BackColor").toUInt(), busy);
        rig.settle();
        EXPECT_TRUE(page1.isNull());
    }
}

TEST_F(BlfPainting, PendingEventsRunAfterEveryPortARefreshPaintsAndPortsNoControlShowsArePassedOver)
{
    // Every other port numbered. A call that posts itself again runs once per
    // pass of the pending events.
    struct Case { QByteArray prefix; int atLeast, atMost; };
    // Ports 0 to 2000 in steps of 2 are 1001 ports. With 204 on all of them, events must run at
    // least 1001 times; with 90, 92 and so on no key or button matches, and they must not run at
    // all. The limit of 100000 cannot be reached, as the chain ends at 5000.
    for (const Case& c : {Case{"204", 1001, 100000}, Case{"9", 0, 0}}) {
        SCOPED_TRACE(c.prefix.toStdString());
        for (int i = 0; i <= 2000; i += 2)
            rig.port(i, c.prefix == "204" ? c.prefix : c.prefix + QByteArray::number(i), 1);
        int runs = 0;
        bool stop = false;
        QObject chain;
        std::function<void()> step = [&] {
            if (!stop && ++runs < 5000)
                QMetaObject::invokeMethod(&chain, step, Qt::QueuedConnection);
        };
        // Queued before the refresh, so runs stays 0 unless the refresh lets events run.
        QMetaObject::invokeMethod(&chain, step, Qt::QueuedConnection);
        rig.pages->Refresh_BLF_Status();
        EXPECT_GE(runs, c.atLeast);
        EXPECT_LE(runs, c.atMost);
        stop = true;
        // A call still queued runs once more, sees stop and posts nothing, so the next case starts
        // with no chain left over.
        QCoreApplication::processEvents();
    }
}

} // namespace
