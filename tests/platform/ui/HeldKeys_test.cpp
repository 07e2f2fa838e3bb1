#include "platform/ui/HeldKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <initializer_list>
#include <xcb/xcb.h>

using namespace pultora::ui;

namespace {

// What reached the focused widget: 'P' or 'R' per event, 'r' after one marked as a repeat.
struct KeyLog : QWidget {
    QByteArray log;
    KeyLog() { setFocusPolicy(Qt::StrongFocus); }
    void keyPressEvent(QKeyEvent* e) override { log += e->isAutoRepeat() ? "Pr " : "P "; }
    void keyReleaseEvent(QKeyEvent* e) override { log += e->isAutoRepeat() ? "Rr " : "R "; }
};

constexpr quint32 kF4 = 70; // native key code of F4

// A key event as the X server sends it, read before the toolkit makes a key event of it.
void fromServer(HeldKeys& held, quint8 type, quint32 time, quint32 code = kF4)
{
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = quint8(code);
    event.time = time;
    qintptr result = 0;
    EXPECT_FALSE(held.nativeEventFilter("xcb_generic_event_t", &event, &result));
}

// The toolkit's key event for the server's event of that time, as it hands it
// to a native window; marked as a repeat when the toolkit took it for one.
void toWindow(QWindow* window, QEvent::Type type, quint32 time, bool repeat = false, quint32 code = kF4)
{
    QKeyEvent e(type, Qt::Key_F4, Qt::NoModifier, code, 0, 0, QString(), repeat);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(window, &e);
}

// The key marking in place and two shown windows: the main window and a question.
class HeldKeysOnAWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (KeyLog* w : {&main, &question}) {
            w->show();
            w->setFocus();
            ASSERT_NE(w->windowHandle(), nullptr);
        }
    }
    void press(quint32 time, quint32 code = kF4) { fromServer(held, XCB_KEY_PRESS, time, code); }
    void release(quint32 time, quint32 code = kF4) { fromServer(held, XCB_KEY_RELEASE, time, code); }

    HeldKeys held{HeldKeys::DetectableRepeat};
    KeyLog main;
    KeyLog question;
    QWindow* mainWindow() { return main.windowHandle(); }
};

} // namespace

// With detectable repeat the X server sends a held key's repeats as presses
// alone: each press of a key that is down reaches the widgets as a repeat,
// whatever the toolkit guessed, and a press after its release is a stroke.
TEST_F(HeldKeysOnAWidget, APressOfAKeyThatIsDownIsARepeat)
{
    press(1000);
    press(1500);
    press(1530);
    press(1540, 71); // another key while it is down
    release(1600);
    release(1610, 71);
    press(2000);
    release(2100);
    toWindow(mainWindow(), QEvent::KeyPress, 1000);
    toWindow(mainWindow(), QEvent::KeyPress, 1500);
    toWindow(mainWindow(), QEvent::KeyPress, 1530);
    toWindow(mainWindow(), QEvent::KeyPress, 1540, false, 71);
    toWindow(mainWindow(), QEvent::KeyRelease, 1600);
    toWindow(mainWindow(), QEvent::KeyRelease, 1610, false, 71);
    toWindow(mainWindow(), QEvent::KeyPress, 2000, true); // the toolkit took the new stroke for a repeat
    toWindow(mainWindow(), QEvent::KeyRelease, 2100, true);
    EXPECT_EQ(main.log, "P Pr Pr P R R P R ");
}

// A quick tap's press and release are read together, after the release of the
// stroke before it that never became a key event (the toolkit drops those of a
// window that a modal question blocks): the tap is a stroke all the same.
TEST_F(HeldKeysOnAWidget, AQuickTapAfterAStrokeWhoseReleaseWasDroppedIsAStroke)
{
    press(1000);
    toWindow(mainWindow(), QEvent::KeyPress, 1000);
    release(1100); // dropped: a question was up
    press(2000);
    release(2000);
    toWindow(mainWindow(), QEvent::KeyPress, 2000);
    toWindow(mainWindow(), QEvent::KeyRelease, 2000);
    EXPECT_EQ(main.log, "P P R ");
}

// A stroke's repeats and release belong to the window that took its press: a
// key held in a question that closed on it, or pressed while a question was
// up, neither repeats nor comes up in the main window.
TEST_F(HeldKeysOnAWidget, RepeatsAndReleaseReachOnlyTheWindowThatTookThePress)
{
    press(1000);
    toWindow(question.windowHandle(), QEvent::KeyPress, 1000);
    question.hide(); // closed by the key
    press(1500);
    toWindow(mainWindow(), QEvent::KeyPress, 1500);
    release(1600);
    toWindow(mainWindow(), QEvent::KeyRelease, 1600);
    press(2000); // the press a modal question kept from the window
    release(2100);
    toWindow(mainWindow(), QEvent::KeyRelease, 2100);
    EXPECT_EQ(question.log, "P ");
    EXPECT_EQ(main.log, "");
}

// The keys down as a window of the program takes the keyboard, as the server
// reports them after the focus-in, in its order; 'down' lists the key codes.
void keymapFromServer(HeldKeys& held, std::initializer_list<quint8> down)
{
    xcb_keymap_notify_event_t event{};
    event.response_type = XCB_KEYMAP_NOTIFY;
    for (const quint8 code : down)
        event.keys[code / 8 - 1] |= quint8(1u << (code % 8));
    qintptr result = 0;
    EXPECT_FALSE(held.nativeEventFilter("xcb_generic_event_t", &event, &result));
}

// A key that closed a question comes up while the focus moves on, unreported
// to the program; the next press of it in the main window is a stroke, while
// a key still down at the focus-in goes on repeating where it was pressed.
TEST_F(HeldKeysOnAWidget, AKeyThatCameUpUnreportedIsUpAtTheNextFocusIn)
{
    press(1000);
    press(1010, 71);
    toWindow(question.windowHandle(), QEvent::KeyPress, 1000);
    toWindow(question.windowHandle(), QEvent::KeyPress, 1010, false, 71);
    keymapFromServer(held, {71});
    press(2000);
    press(2040, 71);
    toWindow(mainWindow(), QEvent::KeyPress, 2000);
    toWindow(question.windowHandle(), QEvent::KeyPress, 2040, false, 71);
    EXPECT_EQ(main.log, "P ");
    EXPECT_EQ(question.log, "P P Pr ");
}

// A key that comes up while another program has the keyboard is not reported:
// once the console is left, its next press is a stroke of its own.
TEST_F(HeldKeysOnAWidget, LeavingTheProgramForgetsTheKeysThatWereDown)
{
    press(1000);
    toWindow(mainWindow(), QEvent::KeyPress, 1000);
    QApplicationStateChangeEvent left(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &left);
    press(3000);
    toWindow(mainWindow(), QEvent::KeyPress, 3000);
    EXPECT_EQ(main.log, "P P ");
}

// Key events the server never sent (a program's own, or a test's) pass as they are.
TEST_F(HeldKeysOnAWidget, KeyEventsTheServerDidNotSendPassUnchanged)
{
    toWindow(mainWindow(), QEvent::KeyPress, 500);
    toWindow(mainWindow(), QEvent::KeyPress, 600, true);
    toWindow(mainWindow(), QEvent::KeyRelease, 700);
    EXPECT_EQ(main.log, "P Pr R ");
}
