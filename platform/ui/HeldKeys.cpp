#include "platform/ui/HeldKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <iterator>
#include <cstdlib>
#include <xcb/xcb.h>
// The extension's header names a member "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace pultora::ui {
namespace {

// Server events the toolkit never hands on (those of a blocked window) are
// forgotten once a later one of the same key arrives; a key that never comes
// again keeps no more than these.
constexpr size_t kMaxPending = 64;

xcb_connection_t* connection();

bool askDetectableRepeat()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    // The toolkit has opened the keyboard extension on its connection already.
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto cookie = xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(c, cookie, nullptr);
    const bool granted = reply && (reply->supported & flag) && (reply->value & flag);
    std::free(reply);
    return granted;
}

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Asks the server for the keyboard's state after each focus-in on the window,
// as an event in its order: a key that came up while another window had the
// keyboard (the window manager's, or none while focus moved) is known as up.
void askKeymapState(const QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window->handle())
        return;
    const auto id = xcb_window_t(window->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_KEYMAP_STATE)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_KEYMAP_STATE;
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
    std::free(attributes);
}

} // namespace

HeldKeys::HeldKeys(QObject* parent) : HeldKeys(askDetectableRepeat(), parent) {}

HeldKeys::HeldKeys(Repeat, QObject* parent) : HeldKeys(true, parent) {}

HeldKeys::HeldKeys(bool detectable, QObject* parent) : QObject(parent), m_detectable(detectable)
{
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

HeldKeys::~HeldKeys()
{
    if (qApp) {
        qApp->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
    }
}

bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Without detectable repeat the server's own release and press pairs say
    // nothing more than the toolkit's marks do.
    if (!m_detectable || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_KEYMAP_NOTIFY) {
        // The keys down as a window of the program takes the keyboard; the
        // first of the 32 bytes (key codes 0 to 7) is left out.
        const auto* keymap = static_cast<const xcb_keymap_notify_event_t*>(message);
        for (auto it = m_down.begin(); it != m_down.end();) {
            const quint32 code = it.key();
            const bool down = code >= 8 && code < 256 && (keymap->keys[code / 8 - 1] >> (code % 8)) & 1;
            it = down ? std::next(it) : m_down.erase(it);
        }
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // A release has the press's layout.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    const quint32 code = key->detail;
    ServerKey k{type == XCB_KEY_PRESS, key->time, false, 0};
    if (k.press) {
        const auto down = m_down.constFind(code);
        k.repeat = down != m_down.constEnd();
        k.stroke = k.repeat ? *down : ++m_lastStroke;
        if (!k.repeat)
            m_down.insert(code, k.stroke);
    } else {
        k.stroke = m_down.take(code); // 0: a key that went down elsewhere
    }
    std::deque<ServerKey>& pending = m_pending[code];
    pending.push_back(k);
    if (pending.size() > kMaxPending)
        pending.pop_front();
    return false;
}

bool HeldKeys::takeServerKey(quint32 code, bool press, quint32 time, ServerKey* key)
{
    const auto found = m_pending.find(code);
    if (found == m_pending.end())
        return false;
    std::deque<ServerKey>& pending = *found;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->press == press && it->time == time) {
            *key = *it;
            // The toolkit hands the server's events on in order: those before
            // this one that it has not handed on, it never will.
            pending.erase(pending.begin(), it + 1);
            return true;
        }
    }
    return false;
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationStateChange && watched == qApp) {
        // A key that comes up while another program has the keyboard is never
        // reported here: what was down counts no longer.
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) {
            m_down.clear();
            m_pressedIn.clear();
        }
        return false;
    }
    if (type == QEvent::Show && m_detectable && watched->isWindowType()) {
        askKeymapState(static_cast<QWindow*>(watched));
        return false;
    }
    // A key event from the window system reaches a native window first, then
    // the same event goes on to the widgets: it is looked at there, once.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType() || event == m_copy)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const quint32 code = key->nativeScanCode();
    ServerKey server{};
    if (code == 0 || !takeServerKey(code, type == QEvent::KeyPress, quint32(key->timestamp()), &server))
        return false; // not the server's: as it is
    // A stroke goes on where it began: its repeats and its release reach only
    // the window that took its press.
    const StrokeWindow pressed = server.press ? m_pressedIn.value(code) : m_pressedIn.take(code);
    if (server.press && !server.repeat) {
        m_pressedIn.insert(code, StrokeWindow{server.stroke, watched});
        return deliver(watched, key, false);
    }
    if (server.stroke == 0 || pressed.stroke != server.stroke || pressed.window != watched) {
        key->ignore();
        return true;
    }
    return deliver(watched, key, server.repeat);
}

bool HeldKeys::deliver(QObject* window, QKeyEvent* key, bool repeat)
{
    if (key->isAutoRepeat() == repeat)
        return false;
    // The same event again, marked as the server meant it.
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                   key->nativeModifiers(), key->text(), repeat, key->count(), key->device());
    copy.setTimestamp(key->timestamp());
    const QEvent* outer = m_copy;
    m_copy = &copy;
    QCoreApplication::sendEvent(window, &copy);
    m_copy = outer;
    key->setAccepted(copy.isAccepted());
    return true;
}

} // namespace pultora::ui
