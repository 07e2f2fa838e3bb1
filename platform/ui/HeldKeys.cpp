#include "platform/ui/HeldKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <xcb/xcb.h>
// The extension's header names a member "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace pultora::ui {
namespace {

bool askDetectableRepeat()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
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

// Whether X time a is at or after X time b (the server's clock wraps after 49 days).
bool atOrAfter(quint32 a, quint32 b)
{
    return qint32(a - b) >= 0;
}

} // namespace

HeldKeys::HeldKeys(QObject* parent) : QObject(parent), m_detectable(askDetectableRepeat())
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
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_KEY_RELEASE) {
        const auto* release = static_cast<const xcb_key_release_event_t*>(message);
        m_released.insert(release->detail, release->time);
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
            m_released.clear();
        }
        return false;
    }
    // A key event from the window system reaches a native window first, then
    // the same event goes on to the widgets: it is looked at there, once.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const quint32 code = key->nativeScanCode();
    if (code == 0 || key->isAutoRepeat())
        return false;
    if (type == QEvent::KeyRelease) {
        m_down.remove(code);
        return false;
    }
    // The X server's release can be read ahead of presses still on their way
    // here: only a press after it is a new stroke.
    const auto time = quint32(key->timestamp());
    const auto down = m_down.constFind(code);
    const auto released = m_released.constFind(code);
    const bool upSince = down != m_down.constEnd() && released != m_released.constEnd()
                         && atOrAfter(*released, *down) && !atOrAfter(*released, time);
    if (down == m_down.constEnd() || upSince) {
        m_down.insert(code, time);
        return false;
    }
    // A press of a key that is down: the same event again, marked as a repeat.
    QKeyEvent repeat(type, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                     key->nativeModifiers(), key->text(), true, key->count(), key->device());
    repeat.setTimestamp(key->timestamp());
    QCoreApplication::sendEvent(watched, &repeat);
    key->setAccepted(repeat.isAccepted());
    return true;
}

} // namespace pultora::ui
