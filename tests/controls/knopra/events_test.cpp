/*
 * Checks which events a button raises for mouse, keyboard, focus, access keys and drags, in what
 * order and with what arguments. SetUp puts one button into an active window and attaches a
 * recorder; the tests send Qt events and compare the recorded log, while pixel colours tell
 * whether the button looks pressed or focused. Where a handler's answer matters, a test installs
 * the recorder's hook, which runs inside the event and can write arguments back to the control.
 */
#include "KnopraFixture.h"

#include "platform/com/ComDataObject.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace knopra_test;

namespace {
const QColor R = rgbOf(kRed), B = rgbOf(kBlue);

class KnopraEvents : public Knopra {
protected:
    void SetUp() override
    {
        s = plainButton(60, 20);
        ASSERT_NE(s, nullptr);
        w = s->widget();
        // Attached after plainButton has set the properties, so nothing raised during that setup
        // can be in the log.
        ev.attach(s->control());
        window.show();
        window.activateWindow();
        // A widget has keyboard focus only while its window is active, so the focus and key tests
        // depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    bool pressedLook() { return at(s, 10, 0) == B; } // 3D1: the top row turns dark
    ComControlSite* s = nullptr;
    QWidget* w = nullptr;
    Events ev;
};
} // namespace

TEST_F(KnopraEvents, LeftClickRaisesDownUpThenClick)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 9));
    EXPECT_TRUE(pressedLook());
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, 9));
    EXPECT_FALSE(pressedLook());
    // The arguments are button, modifiers and position. Shift held at the press gives 1, and its
    // absence at the release gives 0. Click comes after MouseUp.
    EXPECT_EQ(ev.log, QStringList({"MouseDown(1,1,7,9)", "MouseUp(1,0,8,9)", "Click()"}));
}

// A tap or a quick click: the release already waits when the press arrives,
// and the press moves the focus from another button onto this one first.
TEST_F(KnopraEvents, ClickWhoseReleaseWaitsBehindItsPressClicksAndEndsUnpressed)
{
    ComControlSite* other = plainButton(60, 20, QStringLiteral("BT2"));
    ASSERT_NE(other, nullptr);
    other->widget()->move(10, 40);
    other->widget()->show();
    other->widget()->setFocus(Qt::TabFocusReason);
    // The press below must really take the focus away from another button, or the case would not
    // be tested.
    ASSERT_TRUE(other->widget()->hasFocus());
    QWindow* native = window.windowHandle();
    ASSERT_NE(native, nullptr);
    // Native window events use window coordinates: with the button at (10, 10), its point (7, 9)
    // becomes (17, 19).
    const QPoint at = w->mapTo(&window, QPoint(7, 9));
    // Posted, not sent, so the release waits in the queue until events are processed. If handling
    // the press or its focus change processed events midway, the release would overtake the rest
    // of the press and the button could stay pressed. The queue takes ownership of the event.
    QCoreApplication::postEvent(native, new QMouseEvent(QEvent::MouseButtonRelease, at, native->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->hasFocus());
    EXPECT_EQ(ev.names(), QStringList({"MouseDown", "MouseUp", "Click"}));
    EXPECT_FALSE(pressedLook());
    // The test's own mouse state back to no button held (outside any button).
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
}

TEST_F(KnopraEvents, ReleaseOutsideAndRightButtonGiveNoClick)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
    // The button is 60 pixels wide, so x = 80 lies outside. MouseUp is still raised, but no Click
    // follows.
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(80, 9));
    QTest::mousePress(w, Qt::RightButton, Qt::ControlModifier, QPoint(3, 4));
    EXPECT_TRUE(pressedLook());
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
    EXPECT_FALSE(pressedLook());
    EXPECT_EQ(ev.names(), QStringList({"MouseDown", "MouseUp", "MouseDown", "MouseUp"}));
    // The right button counts as 2, and so does Ctrl among the modifiers. It presses the look as
    // well, yet gives no Click.
    EXPECT_EQ(ev.log[2], QStringLiteral("MouseDown(2,2,3,4)"));
}

TEST_F(KnopraEvents, DoubleClickRaisesDblClickAndOneClick)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The second press arrives as DblClick in place of MouseDown, and the release after it raises
    // MouseUp without another Click.
    EXPECT_EQ(ev.names(), QStringList({"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));
}

TEST_F(KnopraEvents, SpaceClicksOnKeyUp)
{
    w->setFocus();
    QTest::keyPress(w, Qt::Key_Space);
    EXPECT_TRUE(pressedLook());
    EXPECT_EQ(ev.names(), QStringList({"KeyDown", "KeyPress"}));
    QTest::keyRelease(w, Qt::Key_Space);
    EXPECT_FALSE(pressedLook());
    // The Click belongs to the release of the key and comes before its KeyUp.
    EXPECT_EQ(ev.log, QStringList({"KeyDown(32,0)", "KeyPress(32)", "Click()", "KeyUp(32,0)"}));
}

TEST_F(KnopraEvents, AnotherKeyDuringSpaceCancelsTheClick)
{
    w->setFocus();
    QTest::keyPress(w, Qt::Key_Space);
    QTest::keyPress(w, Qt::Key_B, Qt::ShiftModifier);
    // The second key lifts the button at once, while Space is still held, so the later release of
    // Space has nothing left to click.
    EXPECT_FALSE(pressedLook());
    QTest::keyRelease(w, Qt::Key_B, Qt::ShiftModifier);
    QTest::keyRelease(w, Qt::Key_Space);
    EXPECT_FALSE(ev.names().contains(QStringLiteral("Click")));
    EXPECT_TRUE(ev.log.contains(QStringLiteral("KeyDown(66,1)")));
}

TEST_F(KnopraEvents, EnterClicksBeforeKeyDownWithoutPressedLook)
{
    // Keeps the button from being the form's default, so that the Click comes from Enter on the
    // focused button itself.
    s->setDefault(false);
    w->setFocus();
    QTest::keyPress(w, Qt::Key_Return);
    EXPECT_FALSE(pressedLook());
    // Only the first two events are compared; what follows KeyDown is left open.
    EXPECT_EQ(ev.names().mid(0, 2), QStringList({"Click", "KeyDown"}));
}

TEST_F(KnopraEvents, FocusDrivesTheFocusRectangle)
{
    set(s, "BorderStyle", knopra::kprNoBorder);
    w->setFocus();
    // With no border, this pixel at the left edge belongs to the focus rectangle, which shows red
    // here; without focus the green face is seen.
    EXPECT_EQ(at(s, 1, 10), R);
    QWidget other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    EXPECT_EQ(at(s, 1, 10), rgbOf(kGreen));
}

// The focus paints the button at once and lets no events run inside the
// focus change, whatever brought it: a click, a key, or the window it came with.
TEST_F(KnopraEvents, AFocusChangePaintsAndLetsNoEventsRun)
{
    set(s, "BorderStyle", knopra::kprNoBorder);
    QWidget other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    for (const Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::ActiveWindowFocusReason,
                                         Qt::OtherFocusReason}) {
        SCOPED_TRACE(int(reason));
        other.setFocus();
        ASSERT_EQ(at(s, 1, 10), rgbOf(kGreen));
        bool ran = false;
        // A probe for event processing: the queued call runs as soon as anything processes this
        // thread's events, so ran stays false only if the focus changes do not.
        QMetaObject::invokeMethod(&window, [&ran] { ran = true; }, Qt::QueuedConnection);
        w->setFocus(reason);
        EXPECT_FALSE(ran);
        EXPECT_EQ(at(s, 1, 10), R);
        other.setFocus(reason);
        EXPECT_FALSE(ran);
        EXPECT_EQ(at(s, 1, 10), rgbOf(kGreen));
        // Shows that the probe was really waiting, and runs it while ran, which it holds by
        // reference, still exists.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran);
    }
}

TEST_F(KnopraEvents, AccessKeyClickOrFocus)
{
    set(s, "AccessKey", QStringLiteral("k"));
    set(s, "AccessKeyResult", knopra::kprClick);
    // The key goes to the window, not to the button. The log holds just the Click, without key
    // events, and the button gets the focus as well.
    QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(ev.names(), QStringList({"Click"}));
    EXPECT_TRUE(w->hasFocus());
    ev.log.clear();
    QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(ev.names(), QStringList({"Click"}));

    ev.log.clear();
    set(s, "AccessKeyResult", knopra::kprFocus);
    QWidget other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    // Takes the focus away first, so that having it afterwards is the work of the access key.
    other.setFocus();
    QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(ev.log.isEmpty());
    EXPECT_TRUE(w->hasFocus());
}

TEST_F(KnopraEvents, DisabledButtonIgnoresAccessDefaultAndCancelKeys)
{
    set(s, "AccessKey", QStringLiteral("k"));
    set(s, "AccessKeyResult", knopra::kprClick);
    s->setDefault(true);
    s->setCancel(true);
    set(s, "BackColorDisabled", kYellow);
    set(s, "Enabled", false);
    QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(ev.log.isEmpty());
    set(s, "Enabled", true);
    // The same default and cancel roles work again once the button is enabled, so the silence
    // before came from the disabled state and not from keys that failed to arrive.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(ev.names(), QStringList({"Click", "Click"}));
}

TEST_F(KnopraEvents, DropOnAButtonThatAcceptsDrops)
{
    set(s, "OLEDropMode", 1);
    QMimeData mime;
    mime.setText(QStringLiteral("4711\tMeier"));
    QString dropped;
    // A failed ASSERT in here leaves only the lambda, not the test. The text is fetched inside the
    // handler, while the event's data object is at hand.
    ev.hook = [&](const ComEvent& e) {
        if (e.name == QLatin1String("OLEDragDrop")) {
            auto* data = qobject_cast<ComDataObject*>(e.value(0).value<QObject*>());
            ASSERT_NE(data, nullptr);
            EXPECT_TRUE(data->GetFormat(ComDataObject::CFText));
            dropped = data->GetData(ComDataObject::CFText).toString();
        }
    };
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(7, 8), Qt::CopyAction, &mime, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(w, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(dropped, QStringLiteral("4711\tMeier"));
    // After the object come effect, button, modifiers and position. The last number of OLEDragOver
    // is 0 on entering and 2 on moving within the button; Ctrl at the drop gives the 2 in
    // OLEDragDrop.
    EXPECT_EQ(ev.log, QStringList({"OLEDragOver(obj,1,1,0,5,6,0)", "OLEDragOver(obj,1,1,0,6,6,2)",
                                   "OLEDragDrop(obj,1,1,2,7,8)"}));
}

TEST_F(KnopraEvents, HandlerThatRefusesTheEffectRefusesTheDrop)
{
    set(s, "OLEDropMode", 1);
    // Argument 1 is the effect, and the control reads back what the handler writes: 0 means no
    // drop. The prefix matches both OLEDragOver and OLEDragDrop.
    ev.hook = [](const ComEvent& e) {
        if (e.name.startsWith(QLatin1String("OLEDrag")))
            e.setValue(1, 0);
    };
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QCoreApplication::sendEvent(w, &move);
    EXPECT_FALSE(move.isAccepted());
    QDropEvent drop(QPointF(7, 8), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
    EXPECT_FALSE(drop.isAccepted());
}

TEST_F(KnopraEvents, NoDropModeNoDragEvents)
{
    // OLEDropMode keeps its initial value here, so even entering the button is turned down and
    // raises nothing.
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(ev.log.isEmpty());
}

TEST_F(KnopraEvents, OLEDragStartsAndCompletesADrag)
{
    // What the platform's drag was given, seen when the drag reports its end.
    QString dragged;
    Qt::DropActions offered;
    // The start handler supplies the data and narrows the effects from 3 to 1, which must reach
    // the drag as CopyAction alone. The QDrag is looked up during OLECompleteDrag, while it is
    // still a child of the control.
    ev.hook = [&](const ComEvent& e) {
        if (e.name == QLatin1String("OLEStartDrag")) {
            auto* data = qobject_cast<ComDataObject*>(e.value(0).value<QObject*>());
            ASSERT_NE(data, nullptr);
            data->SetData(QStringLiteral("drag me"), ComDataObject::CFText);
            EXPECT_EQ(e.value(1).toInt(), 3);
            e.setValue(1, 1);   // copy only
        } else if (e.name == QLatin1String("OLECompleteDrag")) {
            const auto* drag = s->control()->findChild<QDrag*>();
            ASSERT_NE(drag, nullptr);
            dragged = drag->mimeData()->text();
            offered = drag->supportedActions();
        }
    };
    // Nothing takes the drop. A platform whose drag waits for the user ends it
    // on Esc; the timer lives only as long as this test, so it can never fire
    // into a later one.
    QTimer escape;
    escape.setSingleShot(true);
    QObject::connect(&escape, &QTimer::timeout, w, [this] { QTest::keyClick(w, Qt::Key_Escape); });
    // Started before OLEDrag, because that call may not return until the drag has ended.
    escape.start(50);
    ASSERT_TRUE(dispatch::call(s, QStringLiteral("OLEDrag")).ok());
    // The log is complete right after the call, with no event processing in between. The check
    // also guards first() and last() below against an empty list.
    ASSERT_GE(ev.log.size(), 2);
    EXPECT_EQ(ev.names().first(), QStringLiteral("OLEStartDrag"));
    // Nothing accepted the drop, so the final effect is 0.
    EXPECT_EQ(ev.log.last(), QStringLiteral("OLECompleteDrag(0)"));
    EXPECT_EQ(ev.count(QStringLiteral("OLECompleteDrag")), 1);
    EXPECT_EQ(dragged, QStringLiteral("drag me"));
    EXPECT_EQ(offered, Qt::DropActions(Qt::CopyAction));
}

TEST_F(KnopraEvents, AmbientChangesOtherThanDefaultDoNotRepaint)
{
    // A pending change shows only when something repaints.
    auto* button = s->control();
    ASSERT_NE(button, nullptr);
    s->setSystemColors([] {
        SystemColors t = testColors();
        t.setColor(SystemColors::ButtonFace, QColor(1, 2, 3));
        return t;
    }());
    set(s, "BackColor", 0x8000000Fu);
    // BackColor now names the ButtonFace system colour instead of a fixed one, so the face shows
    // the table's (1, 2, 3).
    EXPECT_EQ(at(s, 30, 10), QColor(1, 2, 3));
    s->setSystemColors(testColors());
    s->setAmbientBackColor(kRed);
    // The table and the ambient colour have both changed, yet the old face remains: reading pixels
    // does not make the control draw anew.
    EXPECT_EQ(at(s, 30, 10), QColor(1, 2, 3));
    s->setDefault(true); // DisplayAsDefault changed: repaint
    // The repaint also brings in the table change that was pending since before.
    EXPECT_EQ(at(s, 30, 10), QColor(0xC0, 0xC0, 0xC0));
}
