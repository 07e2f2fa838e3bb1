#include "platform/ui/FrameExtents.h"
#include "platform/ui/XcbAtom.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace pultora::ui {
namespace {

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> readExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<QMargins> m;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return m;
}

} // namespace

std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection())
        return std::nullopt;
    window = window->window();
    xcb_connection_t* c = x11->connection();
    // The window needs its X window (not yet mapped) for the manager to measure.
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return std::nullopt;
    if (auto known = readExtents(c, w, extents))
        return known;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return std::nullopt;
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    // The answer is a property the manager sets on the window; it is read
    // directly, so no event of the toolkit's runs meanwhile.
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (auto m = readExtents(c, w, extents))
            return m;
        QThread::msleep(5);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

} // namespace pultora::ui
