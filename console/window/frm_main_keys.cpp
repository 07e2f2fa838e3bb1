// The operator's call control on the main window: its keys (seen before the
// focused control gets them) and the call bar's chosen entries.
#include "console/window/frm_main.h"

#include "console/calls/CallControl.h"
#include "console/window/Geometry.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KuvListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace pultora {
namespace {

// Sees every key event of the application and hands those meant for a widget
// of the main window to it first, once per event.
//
// A key typed on the keyboard reaches the native window (a QWindow) first and
// is then passed on, as the same event object, to the focused widget; a widget
// that ignores it passes it on again to its parent. Each stop runs through this
// filter. The key acts at its first widget only: a stop at a window starts a new
// delivery, and a later stop of the same event counts only when it climbs from
// the widget that took it to one of its parents. (Events live on the stack: the
// next one may have the same address, so the address alone proves nothing.)
class KeyPreview : public QObject {
public:
    KeyPreview(std::function<bool(QObject*, QKeyEvent*)> handler) : m_handler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
            m_last = nullptr;
            return false;
        }
        if (!watched->isWidgetType()) {
            m_last = nullptr;
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (event == m_last && type == m_lastType && m_lastWidget && widget->isAncestorOf(m_lastWidget)) {
            m_lastWidget = widget;
            return false;
        }
        m_last = event;
        m_lastType = type;
        m_lastWidget = widget;
        return m_handler(watched, static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QObject*, QKeyEvent*)> m_handler;
    const QEvent* m_last = nullptr;
    QEvent::Type m_lastType = QEvent::None;
    QPointer<QWidget> m_lastWidget;
};

} // namespace

void frm_main::installCallControl()
{
    CallControl* control = &m_parts.callControl;
    connect(m_barMain, &ui::KuvListBox::entryChosen, this,
            [control](int group, const QByteArray& key) { control->Bar_Main_EntryChosen(group, key); });
    m_keyPreview = std::make_unique<KeyPreview>(
        [this](QObject* watched, QKeyEvent* event) { return previewKey(watched, event); });
}

bool frm_main::previewKey(QObject* watched, QKeyEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !m_loaded || m_unloaded)
        return false;
    CallControl& control = m_parts.callControl;
    const bool space = event->key() == Qt::Key_Space;
    const int code = keys::virtualKey(event);
    const int shift = keys::shiftState(event->modifiers());
    if (event->type() == QEvent::KeyPress) {
        if (!event->isAutoRepeat()) {
            if (code != 0 && shift != CallControl::CtrlOnly)
                m_keysDown.insert(code);
            else
                m_keysDown.erase(code);
        }
        if (space && !event->isAutoRepeat())
            control.BeginKeyStroke();
        int16_t ascii = int16_t(keys::keyAscii(event));
        if (ascii == 0)
            return false;
        if (event->isAutoRepeat() && CallControl::IsCallSign(ascii))
            return true;
        Form_KeyPress(ascii);
        return ascii == 0;
    }
    // One key-up at the end of a held key, as the keyboard reports it once.
    if (event->isAutoRepeat())
        return false;
    // A key acts on its release only when its press came here as a key of
    // its own: a press that a menu shortcut took (Ctrl+F12 opening the
    // settings), that came with Ctrl alone, or that went to a window which
    // has closed since, leaves its release without a command, whichever
    // finger leaves first.
    const bool pressSeen = m_keysDown.erase(code) > 0;
    bool used = false;
    if (code != 0 && pressSeen) {
        int16_t keyCode = int16_t(code);
        int16_t keyShift = int16_t(shift);
        Form_KeyUp(keyCode, keyShift);
        used = keyCode == 0;
    }
    if (space)
        control.EndKeyStroke();
    return used;
}

void frm_main::Form_KeyPress(int16_t& KeyAscii)
{
    m_parts.callControl.Form_KeyPress(KeyAscii);
}

void frm_main::Form_KeyUp(int16_t& KeyCode, int16_t& Shift)
{
    m_parts.callControl.Form_KeyUp(KeyCode, Shift);
}

void frm_main::answerCall()
{
    m_parts.callControl.answerCall();
}

bool frm_main::ForwardKeyDown(const QKeyEvent& event, bool alsoKeyPress)
{
    // A held key goes down once, however long it is held: its repeats are
    // not key-downs of their own, so one press answers one call.
    const bool repeat = event.isAutoRepeat();
    if (event.key() == Qt::Key_Space && !repeat)
        m_parts.callControl.BeginKeyStroke();
    bool used = false;
    int16_t code = int16_t(keys::virtualKey(&event));
    int16_t shift = int16_t(keys::shiftState(event.modifiers()));
    if (code != 0 && !repeat) {
        Form_KeyUp(code, shift);
        used = code == 0;
    }
    int16_t ascii = int16_t(keys::keyAscii(&event));
    if (alsoKeyPress && ascii != 0 && !(repeat && CallControl::IsCallSign(ascii))) {
        Form_KeyPress(ascii);
        used = used || ascii == 0;
    }
    return used;
}

} // namespace pultora
