#include "platform/ui/HeldKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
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

// A key event as the window system hands it to a native window: key code 70, F4.
void send(QWindow* window, QEvent::Type type, quint32 code = 70, quint32 time = 0)
{
    QKeyEvent e(type, Qt::Key_F4, Qt::NoModifier, code, 0, 0);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(window, &e);
}

// A key release as the X server sends it, read before the toolkit makes a key event of it.
void releaseFromServer(HeldKeys& held, quint32 time, quint8 code = 70)
{
    xcb_key_release_event_t release{};
    release.response_type = XCB_KEY_RELEASE;
    release.detail = code;
    release.time = time;
    qintptr result = 0;
    EXPECT_FALSE(held.nativeEventFilter("xcb_generic_event_t", &release, &result));
}

// The key marking in place and a shown widget with the focus.
class HeldKeysOnAWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.show();
        w.setFocus();
        window = w.windowHandle();
        ASSERT_NE(window, nullptr);
    }

    HeldKeys held;
    KeyLog w;
    QWindow* window = nullptr;
};

} // namespace

// With detectable repeat the X server sends a held key's repeats as presses
// alone: each press of a key that is down reaches the widgets as a repeat.
TEST_F(HeldKeysOnAWidget, APressOfAKeyThatIsDownIsARepeat)
{
    send(window, QEvent::KeyPress);
    send(window, QEvent::KeyPress);
    send(window, QEvent::KeyPress);
    send(window, QEvent::KeyRelease);
    send(window, QEvent::KeyPress); // a new stroke
    send(window, QEvent::KeyPress, 71); // another key while it is down
    send(window, QEvent::KeyRelease);
    send(window, QEvent::KeyRelease, 71);
    EXPECT_EQ(w.log, "P Pr Pr R P P R R ");
}

// A key that comes up while another program has the keyboard is not reported:
// once the console is left, its next press is a stroke of its own.
TEST_F(HeldKeysOnAWidget, LeavingTheProgramForgetsTheKeysThatWereDown)
{
    send(window, QEvent::KeyPress);
    QApplicationStateChangeEvent left(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &left);
    send(window, QEvent::KeyPress);
    EXPECT_EQ(w.log, "P P ");
}

// A release that never became a key event (the toolkit drops those of a window
// that a modal question blocks) still ends the stroke: the key's next press is
// a stroke of its own. Presses the server sent before the release stay repeats,
// also when they reach the widgets after it was read.
TEST_F(HeldKeysOnAWidget, AReleaseReadFromTheServerEndsTheStrokeAlone)
{
    send(window, QEvent::KeyPress, 70, 1000);
    send(window, QEvent::KeyPress, 70, 1600);
    releaseFromServer(held, 1700);
    send(window, QEvent::KeyPress, 70, 1650); // a repeat still on its way
    send(window, QEvent::KeyPress, 70, 2500); // the key pressed again
    send(window, QEvent::KeyPress, 70, 3100); // and held
    releaseFromServer(held, 3200, 71);        // another key's release
    send(window, QEvent::KeyPress, 70, 3300);
    EXPECT_EQ(w.log, "P Pr Pr P Pr Pr ");
}
