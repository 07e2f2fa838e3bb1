// What KuvButtonControl does with mouse, keyboard, focus, size changes, the
// container's notifications, the hover poll and the URL action.
#include "controls/kuvbutton/KuvButtonControl.h"

#include "platform/com/DropEffects.h"
#include "platform/shell/Shell.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

using namespace kuvbutton;

// ---------------------------------------------------------------- container

void KuvButtonControl::ambientChanged(const QString&) { Refresh(); }

// Takes the character code of a key the container forwards. Only 13 (Enter) and 27 (Escape) act as
// a click, and only on an enabled button. The click goes straight to clickAndGo, so the button is
// not drawn pressed.
void KuvButtonControl::accessKeyPressed(int keyAscii)
{
    if (!enabledProperty() || (keyAscii != 13 && keyAscii != 27))
        return;
    clickAndGo();
}

bool KuvButtonControl::event(QEvent* e)
{
    // Enter on the focused button is the button's own key, not the window's
    // default-button shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver Enter to this widget as an ordinary key press,
        // which keyPressEvent then turns into a click.
        if (keys::isPlainEnter(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------- focus and size

void KuvButtonControl::focusInEvent(QFocusEvent*)
{
    m_hasFocus = true;
    Refresh();
}

void KuvButtonControl::focusOutEvent(QFocusEvent*)
{
    // The release that would end a press may go to another widget once the focus has left, so the
    // pressed look is dropped here.
    m_hasFocus = false;
    m_pressed = false;
    Refresh();
}

void KuvButtonControl::resizeEvent(QResizeEvent*)
{
    // Never smaller than 150 twips a side.
    const int minW = twips::toPixels(150, twips::perPixelX(this));
    const int minH = twips::toPixels(150, twips::perPixelY(this));
    if (width() < 10 || height() < 10) {
        resize(width() < 10 ? minW : width(), height() < 10 ? minH : height());
        return; // the resize comes back here with the new size
    }
    // Refresh draws m_focusRect but does not compute it, so it has to be updated for the new size
    // before the repaint.
    m_focusRect = focusRect(width(), height());
    Refresh();
}

// ---------------------------------------------------------------- mouse

bool KuvButtonControl::inside(float x, float y) const
{
    // The right and bottom edges are outside: with a width of 100, x = 99.5 is still inside and x
    // = 100 is not.
    return x >= 0 && x < float(width()) && y >= 0 && y < float(height());
}

// The caller chooses the buttons: press and release pass the one button that changed, while a move
// passes all those held. At a release the held set no longer contains the button that went up.
KuvButtonControl::MouseArgs KuvButtonControl::argsOf(const QMouseEvent* e, Qt::MouseButtons buttons) const
{
    MouseArgs a;
    a.button = short(keys::buttonState(buttons));
    a.shift = short(keys::shiftState(e->modifiers()));
    a.x = float(e->position().x());
    a.y = float(e->position().y());
    return a;
}

// The arguments come by value because the signal hands out pointers to them. Whatever a handler
// writes lands in this copy and leaves the caller's values and m_lastPress alone.
void KuvButtonControl::raiseMouse(void (KuvButtonControl::*signal)(short*, short*, float*, float*), MouseArgs a)
{
    emit(this->*signal)(&a.button, &a.shift, &a.x, &a.y);
}

// A Click handler may delete the control, so the guard is checked before GoToURL touches any
// member. The URL is read only after the handlers ran, so a URL they set is the one followed.
void KuvButtonControl::clickAndGo()
{
    const QPointer<KuvButtonControl> alive(this);
    emit Click();
    if (alive)
        GoToURL();
}

void KuvButtonControl::handlePress(const MouseArgs& a)
{
    // Kept for the second press of a double click and for the shift state that MouseOut reports.
    // It is stored before MouseDown, whose handlers may delete the control.
    m_lastPress = a;
    // The right button raises MouseDown but never gives the pressed look, just as its release does
    // not click.
    if (a.button != keys::kRightButton) {
        m_pressed = true;
        Refresh();
    }
    raiseMouse(&KuvButtonControl::MouseDown, a);
}

void KuvButtonControl::mousePressEvent(QMouseEvent* e) { handlePress(argsOf(e, e->button())); }

void KuvButtonControl::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click is a press again, with the first
    // press's arguments; the grab Qt keeps until the release captures the mouse.
    handlePress(m_lastPress);
}

void KuvButtonControl::mouseMoveEvent(QMouseEvent* e)
{
    const MouseArgs a = argsOf(e, e->buttons());
    // While a button is held Qt also sends moves from outside the widget, so the position is
    // tested. m_hover lets MouseIn fire once per entry; overTimerTick resets it when the pointer
    // has left.
    if (inside(a.x, a.y) && !m_hover) {
        const QPointer<KuvButtonControl> alive(this);
        m_overTimer->start();
        m_hover = true;
        if (!m_pictureHover.isNull())
            m_picture = m_pictureHover;
        // A separate copy, so a handler that changes the shift state does not alter what MouseMove
        // reports below.
        short shift = a.shift;
        emit MouseIn(&shift);
        if (!alive)
            return;
        // Drawn after MouseIn, so the repaint includes whatever the handler changed on the button.
        Refresh();
    }
    raiseMouse(&KuvButtonControl::MouseMove, a);
}

void KuvButtonControl::mouseReleaseEvent(QMouseEvent* e)
{
    const MouseArgs a = argsOf(e, e->button());
    const QPointer<KuvButtonControl> alive(this);
    // Cleared before the click, so the button is already drawn up while the Click handlers run.
    m_pressed = false;
    if (a.button != keys::kRightButton) {
        Refresh();
        // Letting go outside the button cancels the click, but MouseUp is still raised. After a
        // release inside, the order is Click, the URL action, then MouseUp.
        if (inside(a.x, a.y))
            clickAndGo();
        if (!alive)
            return;
    }
    raiseMouse(&KuvButtonControl::MouseUp, a);
}

// ---------------------------------------------------------------- hover poll

void KuvButtonControl::overTimerTick()
{
    // The probe, when set, answers in place of the real pointer. Otherwise widgetAt gives null
    // when no widget of this application lies under the pointer, which counts as having left.
    QWidget* under = m_probe ? m_probe() : QApplication::widgetAt(QCursor::pos());
    if (under == this)
        return;
    const QPointer<KuvButtonControl> alive(this);
    // The timer and the hover state are settled before MouseOut, so a handler already sees the
    // button at rest, and the next entry starts the timer again.
    m_overTimer->stop();
    m_hover = false;
    m_picture = m_pictureNormal;
    // A timer tick has no event to take modifiers from, so the state stored at the last press is
    // sent.
    short shift = m_lastPress.shift;
    emit MouseOut(&shift);
    if (!alive)
        return;
    Refresh();
    if (m_pressed) {
        // Looks released while the button is still held; coming back in
        // repaints it pressed.
        m_pressed = false;
        Refresh();
        m_pressed = true;
    }
}

// ---------------------------------------------------------------- keys

void KuvButtonControl::keyPressEvent(QKeyEvent* e)
{
    short code = short(keys::virtualKey(e));
    short shift = short(keys::shiftState(e->modifiers()));
    const int ascii = keys::keyAscii(e);
    // Keys with neither a virtual key code nor a character go to the base class, which by default
    // leaves them to the parent widget.
    if (code == 0 && ascii == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    const QPointer<KuvButtonControl> alive(this);
    // The click belongs to the first press only. Auto-repeats find m_keyDown set and skip this
    // block, yet still raise KeyDown and KeyPress below.
    if (!m_keyDown) {
        if (code == keys::kReturn) {
            clickAndGo();
        } else if (code == keys::kSpace) {
            // Space clicks on the way down and shows the button pressed until keyReleaseEvent;
            // Enter clicks without that look.
            m_pressed = true;
            Refresh();
            clickAndGo();
        }
        if (!alive)
            return;
        m_keyDown = true;
    }
    emit KeyDown(&code, &shift);
    if (!alive)
        return;
    // Keys without a character, such as the arrows, raise KeyDown alone. Nothing after KeyPress
    // uses a member, so no further check of the guard is needed.
    if (ascii != 0) {
        short a = short(ascii);
        emit KeyPress(&a);
    }
    e->accept();
}

void KuvButtonControl::keyReleaseEvent(QKeyEvent* e)
{
    // The release half of an auto-repeat: the key is still down.
    if (e->isAutoRepeat())
        return;
    short code = short(keys::virtualKey(e));
    short shift = short(keys::shiftState(e->modifiers()));
    if (code == 0) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    if (code == keys::kSpace) {
        m_pressed = false;
        Refresh();
    }
    // Reset before KeyUp, so the next press can click again and no member is touched once a
    // handler may have deleted the control.
    m_keyDown = false;
    emit KeyUp(&code, &shift);
    e->accept();
}

// ---------------------------------------------------------------- drag and drop

void KuvButtonControl::dragEnterEvent(QDragEnterEvent* e) { e->acceptProposedAction(); }

void KuvButtonControl::dragMoveEvent(QDragMoveEvent* e) { e->acceptProposedAction(); }

void KuvButtonControl::dropEvent(QDropEvent* e)
{
    // The data object lives on the stack, so a handler may use its pointer only during the signal.
    ComDataObject data(e->mimeData());
    dropfx::Args a = dropfx::argsOf(e);
    // The effect goes out by pointer; what the handlers leave in it is what settle receives for
    // the drop.
    emit OLEDragDrop(&data, &a.effect, &a.button, &a.shift, &a.x, &a.y);
    dropfx::settle(e, a.effect);
}

// ---------------------------------------------------------------- URL

void KuvButtonControl::GoToURL()
{
    // The prefix test is case-sensitive. Mail addresses go to a Shell, with m_shell taking
    // precedence over m_desktopShell; other text goes to the container, and an empty URL does
    // nothing.
    if (m_url.left(7) == QLatin1String("mailto:")) {
        pultora::Shell* shell = m_shell ? m_shell : m_desktopShell.get();
        shell->Open(m_url);
    } else if (!m_url.isEmpty()) {
        site()->navigateHyperlink(m_url);
    }
}
