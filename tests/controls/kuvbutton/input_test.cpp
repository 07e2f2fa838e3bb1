// Clicks, keys, the hover poll and the URL action.
#include "KuvButtonFixture.h"

#include "platform/com/ComDataObject.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

using namespace kuvbutton;
using namespace kuvbutton_test;

namespace {
// Drives a shown 100 x 30 button with synthetic Qt events and checks what comes out: the log of
// raised events, the pixels, and the calls that reach the recording shell or the hyperlink
// handler. SetUp makes the button and attaches the log; the tests then send it events, resize it
// or call its methods. Hovering has two sides that must agree: a mouse move brings the pointer in,
// while the poll reads pointerOver to notice that it has gone. A test therefore sets pointerOver
// first and moves or ticks afterwards.
const QColor kRed(Qt::red), kGreen(Qt::green);

// Keeps the order and the repeats of the names that stay, so the result can be compared as a
// sequence.
QStringList without(const QStringList& names, const QStringList& drop)
{
    QStringList out;
    for (const QString& n : names)
        if (!drop.contains(n))
            out << n;
    return out;
}

// Left out of the click sequences, because how many moves arrive is not what those tests are
// about.
const QStringList kMoves{QStringLiteral("MouseMove"), QStringLiteral("MouseIn"), QStringLiteral("MouseOut")};

// Sends the event straight to the widget and returns when it has been handled, so neither keyboard
// focus nor an event loop is needed. With autoRepeat set it looks like the repeat of a held key.
void key(QWidget* w, QEvent::Type type, Qt::Key k, const QString& text, bool autoRepeat = false)
{
    QKeyEvent e(type, k, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

class KuvButtonInput : public KuvButton {
protected:
    // The log is attached last, so it starts empty after the property changes and the showing of
    // the window. The empty caption leaves the frame and the picture as the content to be found in
    // the pixels.
    void SetUp() override
    {
        s = button(100, 30);
        ASSERT_TRUE(s);
        set(s, "Caption", QString());
        w = s->widget();
        show();
        events.attach(s->control());
    }
    // Found by object name, and null when there is no such child; tests assert it before use.
    QTimer* overTimer() const { return w->findChild<QTimer*>(QStringLiteral("OverTimer")); }
    // Runs one poll step directly, so no test has to wait for the timer.
    void tick() { hooks(s)->overTimerTick(); }

    ComControlSite* s = nullptr;
    QWidget* w = nullptr;
    Events events;
};

TEST_F(KuvButtonInput, LeftClickInside)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(at(s, 0, 0), kDark); // sunken
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    // Not compared with the face colour, since a hovered button has a highlight edge there.
    EXPECT_NE(at(s, 0, 0), kDark);
    // Click comes before MouseUp, an order that handlers in a host can see.
    EXPECT_EQ(joined(without(events.names(), kMoves)), "MouseDown Click MouseUp");
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseDown(1,0,50,15)")));
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseUp(1,0,50,15)")));
}

TEST_F(KuvButtonInput, ReleaseOutsideGivesNoClick)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    // x = 150 lies beyond the 100 pixel width, but the release still reaches the button, which
    // reports MouseUp without Click.
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 15));
    EXPECT_EQ(joined(without(events.names(), kMoves)), "MouseDown MouseUp");
}

TEST_F(KuvButtonInput, RightButtonNeverClicks)
{
    QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_NE(at(s, 0, 0), kDark); // no pressed look
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(joined(without(events.names(), kMoves)), "MouseDown MouseUp");
    // The first argument is the mouse button, 1 for left and 2 for right; then come the shift
    // state and the position.
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseDown(2,0,50,15)")));
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseUp(2,0,50,15)")));
}

TEST_F(KuvButtonInput, DoubleClickGivesTwoClicks)
{
    // Through the window, as the platform delivers it: press, release, press, release.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(&window, QPoint(50, 15)));
    // Qt hands the second press to a widget as a double-click event, so the button has to treat
    // that event like an ordinary press to give the second MouseDown and Click.
    EXPECT_EQ(joined(without(events.names(), kMoves)), "MouseDown Click MouseUp MouseDown Click MouseUp");
}

TEST_F(KuvButtonInput, DisabledButtonTakesNoClick)
{
    set(s, "Enabled", false);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(events.count(QStringLiteral("Click")), 0);
}

TEST_F(KuvButtonInput, HeldSpaceClicksOnce)
{
    key(w, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(at(s, 0, 0), kDark); // pressed look while held
    for (int i = 0; i < 3; ++i) {
        // A held key repeats as release and press pairs, both flagged as auto-repeat. The flagged
        // releases must neither lift the pressed look nor raise KeyUp.
        key(w, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "), true);
        key(w, QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "), true);
    }
    EXPECT_EQ(at(s, 0, 0), kDark);
    key(w, QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_NE(at(s, 0, 0), kDark);
    EXPECT_EQ(events.count(QStringLiteral("Click")), 1);
    // One real press and three repeats make 4; the repeats raise KeyDown and KeyPress but no
    // further Click.
    EXPECT_EQ(events.count(QStringLiteral("KeyDown")), 4);
    EXPECT_EQ(events.count(QStringLiteral("KeyPress")), 4);
    EXPECT_EQ(events.count(QStringLiteral("KeyUp")), 1);
    // The click belongs to the press and is raised even before its KeyDown.
    EXPECT_EQ(events.log.first(), QStringLiteral("Click()"));
    EXPECT_EQ(events.log.at(1), QStringLiteral("KeyDown(32,0)"));
}

TEST_F(KuvButtonInput, EnterClicksWithoutPressedLook)
{
    key(w, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_NE(at(s, 0, 0), kDark);
    key(w, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(joined(events.names()), "Click KeyDown KeyPress KeyUp");
    // Any other key clicks nothing, and a key held blocks the next one's click.
    events.log.clear();
    // A is never released, so it still counts as held when Enter arrives.
    key(w, QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    key(w, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(events.count(QStringLiteral("Click")), 0);
}

TEST_F(KuvButtonInput, DefaultAndCancelKeysClickWhenEnabled)
{
    auto* object = qobject_cast<ComObject*>(s->control());
    object->accessKeyPressed(13);
    object->accessKeyPressed(27);
    object->accessKeyPressed(65);
    // Three calls give two clicks: 13 (Enter) and 27 (Escape) count, 65 does not.
    EXPECT_EQ(events.count(QStringLiteral("Click")), 2);
    set(s, "Enabled", false);
    object->accessKeyPressed(13);
    EXPECT_EQ(events.count(QStringLiteral("Click")), 2);
}

TEST_F(KuvButtonInput, HoverSwapsPictureAndPairsInWithOut)
{
    set(s, "PictureSize", int(size16x16));
    set(s, "Picture", solid(16, 16, kRed));
    set(s, "PictureHover", solid(16, 16, kGreen));
    // Set before the first move: the real timer may also fire while events are processed, and it
    // reads the same pointer.
    pointerOver = w;

    QTest::mouseMove(w, QPoint(20, 10));
    QTest::mouseMove(w, QPoint(30, 12));
    // The second move falls inside the same hover and must not raise MouseIn again.
    EXPECT_EQ(events.count(QStringLiteral("MouseIn")), 1);
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseIn(0)")));
    ASSERT_TRUE(overTimer());
    EXPECT_TRUE(overTimer()->isActive());
    EXPECT_EQ(overTimer()->interval(), 10);
    // While hovered, the Picture property itself reads as the hover picture, not just the drawing.
    EXPECT_EQ(get(s, "Picture").value<QPixmap>().toImage(), solid(16, 16, kGreen).toImage());
    EXPECT_FALSE(boundsOf(pixels(s), kGreen).isNull());
    EXPECT_EQ(at(s, 0, 0), kHighlight); // thin raised edge while hovered

    tick(); // still over the button
    EXPECT_EQ(events.count(QStringLiteral("MouseOut")), 0);

    // Any widget other than the button counts as outside; the last round below uses null for the
    // same purpose.
    pointerOver = &window;
    tick();
    EXPECT_EQ(events.count(QStringLiteral("MouseOut")), 1);
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseOut(0)")));
    // The poll stops itself on leaving, and the next MouseIn starts a new round.
    EXPECT_FALSE(overTimer()->isActive());
    EXPECT_EQ(get(s, "Picture").value<QPixmap>().toImage(), solid(16, 16, kRed).toImage());
    EXPECT_TRUE(boundsOf(pixels(s), kGreen).isNull());
    EXPECT_FALSE(boundsOf(pixels(s), kRed).isNull());
    EXPECT_EQ(at(s, 0, 0), kFace);

    // In again: a new pair.
    pointerOver = w;
    QTest::mouseMove(w, QPoint(40, 12));
    pointerOver = nullptr;
    tick();
    EXPECT_EQ(events.count(QStringLiteral("MouseIn")), 2);
    EXPECT_EQ(events.count(QStringLiteral("MouseOut")), 2);
}

TEST_F(KuvButtonInput, EmptyHoverPictureKeepsTheNormalOne)
{
    set(s, "PictureSize", int(size16x16));
    set(s, "Picture", solid(16, 16, kRed));
    pointerOver = w;
    QTest::mouseMove(w, QPoint(20, 10));
    EXPECT_EQ(events.count(QStringLiteral("MouseIn")), 1);
    EXPECT_FALSE(boundsOf(pixels(s), kRed).isNull());
    EXPECT_EQ(get(s, "Picture").value<QPixmap>().toImage(), solid(16, 16, kRed).toImage());
}

TEST_F(KuvButtonInput, SavingWhileHoveredKeepsTheNormalPicture)
{
    set(s, "Picture", solid(16, 16, kRed));
    set(s, "PictureHover", solid(16, 16, kGreen));
    pointerOver = w;
    QTest::mouseMove(w, QPoint(20, 10));
    PropertyBag b;
    ASSERT_TRUE(form.save(s->name(), -1, &b).ok());
    // Saving must take the normal picture, although reading Picture at this moment gives the green
    // one; otherwise a save during a hover would make the hover picture permanent.
    EXPECT_EQ(b.value(QStringLiteral("Picture")).value<QPixmap>().toImage(), solid(16, 16, kRed).toImage());
}

TEST_F(KuvButtonInput, PointerLeavingWhileHeldLooksReleasedAndComesBackPressed)
{
    pointerOver = w;
    // Shift is given with the press and not with the moves, so the 1 in MouseOut below can come
    // only from what the button remembered.
    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 15));
    QTest::mouseMove(w, QPoint(52, 15));
    EXPECT_EQ(at(s, 0, 0), kDark);

    pointerOver = &window;
    QTest::mouseMove(w, QPoint(150, 15)); // outside: the button still has the grab
    tick();
    // Face colour, so neither the sunken edge nor the hover edge is drawn although the mouse
    // button is still down.
    EXPECT_EQ(at(s, 0, 0), kFace); // looks released
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseOut(1)"))); // Shift of the press

    pointerOver = w;
    QTest::mouseMove(w, QPoint(50, 15));
    EXPECT_EQ(at(s, 0, 0), kDark); // pressed again
    QTest::mouseRelease(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 15));
    // Having been outside in between does not cancel the click; what counts is that the release is
    // inside.
    EXPECT_EQ(events.count(QStringLiteral("Click")), 1);
}

TEST_F(KuvButtonInput, PressedButtonDrawsItsContentOnePixelOff)
{
    set(s, "PictureSize", int(size16x16));
    set(s, "Picture", solid(16, 16, kRed));
    const QRect rest = boundsOf(pixels(s), kRed);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // At rest the picture starts at 4 + (92 - 16) / 2 = 42 and 4 + (22 - 16) / 2 = 7; pressed, it
    // starts at (43, 8).
    EXPECT_EQ(boundsOf(pixels(s), kRed), rest.translated(1, 1));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(boundsOf(pixels(s), kRed), rest);
}

TEST_F(KuvButtonInput, TinyButtonGrowsToTenPixels)
{
    w->resize(5, 5);
    EXPECT_EQ(w->size(), QSize(10, 10));
    w->resize(5, 40);
    // Width and height are raised separately: 5 becomes 10 while 40 stays.
    EXPECT_EQ(w->size(), QSize(10, 40));
}

TEST_F(KuvButtonInput, UrlActionAfterClick)
{
    QStringList navigated;
    // An empty ComError reports success to the button. The handler captures the local list by
    // reference, so it must not be called after this test ends.
    s->setHyperlinkHandler([&navigated](const QString& url) {
        navigated << url;
        return ComError();
    });
    const struct {
        const char* url;
        bool shell;
        // The mailto prefix is matched with its case: in capitals the same address goes to the
        // navigation handler instead of the shell. An empty URL reaches neither.
        bool navigation;
    } cases[] = {
        {"mailto:zentrale@example.org", true, false},
        {"MAILTO:zentrale@example.org", false, true},
        {"https://example.org/hilfe", false, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        shell.calls.clear();
        navigated.clear();
        set(s, "URL", QString::fromLatin1(c.url));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        // An assertion rather than an expectation, because the next step reads the first call.
        ASSERT_EQ(shell.calls.size(), c.shell ? 1 : 0) << c.url;
        if (c.shell) {
            EXPECT_EQ(shell.calls[0].arguments, QStringList{QString::fromLatin1(c.url)});
        }
        EXPECT_EQ(joined(navigated), c.navigation ? std::string(c.url) : std::string()) << c.url;
    }
    // GoToURL is a method of its own too.
    set(s, "URL", QStringLiteral("mailto:a@example.org"));
    shell.calls.clear();
    EXPECT_TRUE(dispatch::call(s, QStringLiteral("GoToURL")).ok());
    EXPECT_EQ(shell.calls.size(), 1);
}

TEST_F(KuvButtonInput, DropRaisesOleDragDropWithTheData)
{
    QString text;
    // Starts at -1, so a handler that never ran can be told from an effect of 0.
    qint32 effect = -1;
    ComEventSink sink(s->control(), {QStringLiteral("OLEDragDrop")}, [&](const ComEvent& e) {
        auto* data = qobject_cast<ComDataObject*>(e.value(0).value<QObject*>());
        if (data)
            text = data->GetData(ComDataObject::CFText).toString();
        effect = e.value(1).toInt();
        // Written back into the event: the effect is an in and out argument, and 0 must leave the
        // drop unaccepted.
        e.setValue(1, 0); // the handler refuses the drop
    });
    QMimeData mime;
    mime.setText(QStringLiteral("4711"));
    QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 10), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
    EXPECT_EQ(text, QStringLiteral("4711"));
    // Copy is 1 and move is 2, so both together give 3.
    EXPECT_EQ(effect, 3); // copy and move offered
    EXPECT_FALSE(drop.isAccepted());
}
