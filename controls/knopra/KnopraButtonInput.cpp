// What KnopraButton does with mouse, keyboard, focus, access keys, the
// container's notifications and drag and drop.
#include "controls/knopra/KnopraButton.h"

#include "platform/com/DropEffects.h"
#include "platform/ui/KeyCodes.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace knopra;
using namespace dropfx;

// ---------------------------------------------------------------- container

void KnopraButton::ambientChanged(const QString& name)
{
    if (name.compare(ambient::kDisplayAsDefault, Qt::CaseInsensitive) == 0)
        repaintButton();
    m_error.take();
}

void KnopraButton::accessKeyPressed(int keyAscii)
{
    if (!repaintButton())
        return;
    if (!surfaceEnabled())
        return;
    if (keyAscii == 27 || keyAscii == 13) {
        emit Click();
        return;
    }
    if (!m_AccessKey.isEmpty() && m_AccessKeyResult == kprClick &&
        QChar(char16_t(keyAscii)).toLower() == m_AccessKey.at(0).toLower())
        emit Click();
}

bool KnopraButton::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Enter on the focused button is the button's own, not the window's
        // default-button key.
        if (keys::isPlainEnter(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::ParentChange:
        applyAccessKeys(); // the shortcuts belong to the window
        break;
    default:
        break;
    }
    return QWidget::event(e);
}


// ---------------------------------------------------------------- focus

// A click moves the focus before its press reaches the button it lands on.
// A focus change only paints; it lets no events run. Run there, they could
// hand over a click's release ahead of its press (a tap or a quick click
// brings both at once), and the click would be lost; and a focus that comes
// with a window (its first key when it shows) is no one's input to answer:
// the paint reaches the screen with the window's own.
void KnopraButton::repaintForFocus(QFocusEvent*)
{
    DrawButton();
    m_error.take();
}

void KnopraButton::focusInEvent(QFocusEvent* e)
{
    m_HasFocus = true;
    repaintForFocus(e);
}

void KnopraButton::focusOutEvent(QFocusEvent* e)
{
    m_HasFocus = false;
    repaintForFocus(e);
}

// ---------------------------------------------------------------- mouse

void KnopraButton::raiseMouse(void (KnopraButton::*signal)(short*, short*, float*, float*), QMouseEvent* e,
                              Qt::MouseButtons buttons)
{
    short button = short(keys::buttonState(buttons));
    short shift = short(keys::shiftState(e->modifiers()));
    float x = float(e->position().x());
    float y = float(e->position().y());
    emit(this->*signal)(&button, &shift, &x, &y);
}

void KnopraButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_leftPressInside = true;
        m_doubleClickRelease = false;
    }
    raiseMouse(&KnopraButton::MouseDown, e, e->button());
    m_Pressed = true;
    repaintButton();
    m_error.take();
}

void KnopraButton::mouseMoveEvent(QMouseEvent* e) { raiseMouse(&KnopraButton::MouseMove, e, e->buttons()); }

void KnopraButton::mouseReleaseEvent(QMouseEvent* e)
{
    raiseMouse(&KnopraButton::MouseUp, e, e->button());
    m_Pressed = false;
    const bool painted = repaintButton();
    m_error.take();
    // The surface's click: a left press and release on the button.
    const bool click = e->button() == Qt::LeftButton && m_leftPressInside && !m_doubleClickRelease &&
                       rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        m_leftPressInside = false;
        m_doubleClickRelease = false;
    }
    if (painted && click)
        emit Click();
}

void KnopraButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click is a double click, not a press.
    if (e->button() == Qt::LeftButton) {
        m_doubleClickRelease = true;
        emit DblClick();
    } else {
        mousePressEvent(e);
    }
}

// ---------------------------------------------------------------- keys

void KnopraButton::keyPressEvent(QKeyEvent* e)
{
    short code = short(keys::virtualKey(e));
    short shift = short(keys::shiftState(e->modifiers()));
    if (code == 0 && keys::keyAscii(e) == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    bool ok = true;
    if (code == 32 && m_HasFocus && !m_Pressed) {
        m_Pressed = true;
        ok = repaintButton();
    } else if (code == 13 && m_HasFocus) {
        emit Click();
    } else if (code != 32 && m_Pressed && m_HasFocus) {
        m_Pressed = false;
        ok = repaintButton();
    }
    m_error.take();
    if (!ok)
        return;
    emit KeyDown(&code, &shift);
    if (const int ascii = keys::keyAscii(e)) {
        short a = short(ascii);
        emit KeyPress(&a);
    }
    e->accept();
}

void KnopraButton::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return;
    short code = short(keys::virtualKey(e));
    short shift = short(keys::shiftState(e->modifiers()));
    if (code == 0) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    if (code == 32 && m_HasFocus && m_Pressed) {
        m_Pressed = false;
        const bool ok = repaintButton();
        m_error.take();
        if (!ok)
            return;
        emit Click();
    }
    emit KeyUp(&code, &shift);
    e->accept();
}

// ---------------------------------------------------------------- drag and drop

void KnopraButton::OLEDrag()
{
    ComDataObject data;
    // Formats promised in OLEStartDrag are asked for when the target reads them.
    data.setRequestHandler([this, &data](int format) {
        short f = short(format);
        emit OLESetData(&data, &f);
    });
    qint32 allowed = 1 | 2;
    emit OLEStartDrag(&data, &allowed);
    if (allowed == 0) {
        qint32 none = 0;
        emit OLECompleteDrag(&none);
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data.releaseMimeData());
    connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction a) {
        qint32 effect = effectsOf(a);
        bool defaultCursors = true;
        emit OLEGiveFeedback(&effect, &defaultCursors);
    });
    const Qt::DropAction result = drag->exec(actionsOf(allowed), actionOf(allowed, Qt::CopyAction));
    drag->deleteLater();
    qint32 effect = effectsOf(result);
    emit OLECompleteDrag(&effect);
}

void KnopraButton::dragEnterEvent(QDragEnterEvent* e)
{
    if (m_OLEDropMode == 0) {
        e->ignore();
        return;
    }
    m_dragData = std::make_unique<ComDataObject>(e->mimeData());
    Args a = argsOf(e);
    short state = 0; // entering
    emit OLEDragOver(m_dragData.get(), &a.effect, &a.button, &a.shift, &a.x, &a.y, &state);
    // Accepted in any case, so that the moves that follow reach the button.
    e->setDropAction(actionOf(a.effect, e->proposedAction()));
    e->accept();
}

void KnopraButton::dragMoveEvent(QDragMoveEvent* e)
{
    if (m_OLEDropMode == 0 || !m_dragData) {
        e->ignore();
        return;
    }
    Args a = argsOf(e);
    short state = 2; // over
    emit OLEDragOver(m_dragData.get(), &a.effect, &a.button, &a.shift, &a.x, &a.y, &state);
    settle(e, a.effect);
}

void KnopraButton::dragLeaveEvent(QDragLeaveEvent*)
{
    if (!m_dragData)
        return;
    qint32 effect = 0;
    short button = 0, shift = 0, state = 1; // leaving
    const QPointF p = mapFromGlobal(QCursor::pos());
    float x = float(p.x()), y = float(p.y());
    emit OLEDragOver(m_dragData.get(), &effect, &button, &shift, &x, &y, &state);
    m_dragData.reset();
}

void KnopraButton::dropEvent(QDropEvent* e)
{
    if (m_OLEDropMode == 0) {
        e->ignore();
        return;
    }
    ComDataObject data(e->mimeData());
    Args a = argsOf(e);
    emit OLEDragDrop(&data, &a.effect, &a.button, &a.shift, &a.x, &a.y);
    m_dragData.reset();
    settle(e, a.effect);
}
