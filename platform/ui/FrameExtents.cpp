#include "platform/ui/FrameExtents.h"
#include "platform/ui/XcbAtom.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace pultora::ui {
namespace {

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

Reply getProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t longs)
{
    // An error (a window that is gone) is taken here, not left to the toolkit's log.
    xcb_generic_error_t* error = nullptr;
    Reply reply(xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, longs), &error), &std::free);
    std::free(error);
    return reply;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> readExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents)
{
    const Reply reply = getProperty(c, w, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// The one window a WINDOW property of w names (0 when none).
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    const Reply reply = getProperty(c, w, property, XCB_ATOM_WINDOW, 1);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

bool managerAnswersFrameExtents(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = internAtom(c, "_NET_SUPPORTED");
    const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (check == XCB_ATOM_NONE || supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE)
        return false;
    // A manager that ended leaves its properties on the root window; its check
    // window, which names itself, goes with it.
    const xcb_window_t checkWindow = windowProperty(c, root, check);
    if (!checkWindow || windowProperty(c, checkWindow, check) != checkWindow)
        return false;
    const Reply list = getProperty(c, root, supported, XCB_ATOM_ATOM, 4096);
    if (!list || list->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int n = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < n; ++i)
        if (atoms[i] == request)
            return true;
    return false;
}

namespace {

std::optional<QMargins> askManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, int timeoutMs)
{
    const xcb_atom_t extents = internAtom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE || request == XCB_ATOM_NONE)
        return std::nullopt;
    if (auto known = readExtents(c, w, extents))
        return known;
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    // The answer is a property the manager sets on the window; it is read
    // directly, so no event of the toolkit's runs meanwhile. A manager that
    // answers does so within a round trip or two: the first looks come soon.
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (auto m = readExtents(c, w, extents))
            return m;
        QThread::usleep(500);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

} // namespace

std::optional<QMargins> requestFrameExtents(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, int timeoutMs)
{
    if (!managerAnswersFrameExtents(c, root))
        return std::nullopt;
    return askManager(c, root, w, timeoutMs);
}

std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen || !managerAnswersFrameExtents(c, screen->root))
        return std::nullopt;
    // The window needs its X window (not yet mapped) for the manager to measure.
    const auto w = xcb_window_t(window->window()->winId());
    return askManager(c, screen->root, w, timeoutMs);
}

} // namespace pultora::ui
