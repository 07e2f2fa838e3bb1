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

// Whether a stroke's first event or a repeat, and whether this window took the
// stroke's press at all, the key events carry as they come (ui::HeldKeys marks
// them from the X server's own order): nothing of a stroke is kept here.
bool frm_main::previewKey(QObject* watched, QKeyEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !m_loaded || m_unloaded)
        return false;
    const bool repeat = event->isAutoRepeat();
    if (event->type() == QEvent::KeyPress) {
        int16_t ascii = int16_t(keys::keyAscii(event));
        if (ascii == 0)
            return false;
        if (repeat && CallControl::HeldIsOneCommand(ascii))
            return true;
        Form_KeyPress(ascii);
        return ascii == 0;
    }
    // One key-up at the end of a held key, as the keyboard reports it once.
    if (repeat)
        return false;
    const int code = keys::virtualKey(event);
    if (code == 0)
        return false;
    int16_t keyShift = int16_t(keys::shiftState(event->modifiers()));
    // Space acted as it went down, through its key-press: coming up it ends
    // that stroke, and a second call waiting is not answered by it.
    if (code == CallControl::SpaceKey)
        return keyShift != CallControl::CtrlOnly;
    int16_t keyCode = int16_t(code);
    Form_KeyUp(keyCode, keyShift);
    return keyCode == 0;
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
    bool used = false;
    int16_t code = int16_t(keys::virtualKey(&event));
    int16_t shift = int16_t(keys::shiftState(event.modifiers()));
    if (code != 0 && !repeat) {
        Form_KeyUp(code, shift);
        used = code == 0;
    }
    // A key-down that acted (Space answering) was the stroke's one action.
    int16_t ascii = int16_t(keys::keyAscii(&event));
    if (alsoKeyPress && !used && ascii != 0 && !(repeat && CallControl::HeldIsOneCommand(ascii))) {
        Form_KeyPress(ascii);
        used = ascii == 0;
    }
    return used;
}

} // namespace pultora
