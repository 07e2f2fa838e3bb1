#include "platform/ui/HeldKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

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
void send(QWindow* window, QEvent::Type type, quint32 code = 70)
{
    QKeyEvent e(type, Qt::Key_F4, Qt::NoModifier, code, 0, 0);
    QCoreApplication::sendEvent(window, &e);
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

    const HeldKeys held;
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
