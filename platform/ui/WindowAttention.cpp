#include "platform/ui/WindowAttention.h"
#include "platform/ui/XcbAtom.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace pultora::ui {
namespace {

// ICCCM: WM_HINTS is nine 32-bit words; bit 8 of the first (flags) is the urgency hint.
constexpr uint32_t kHintsWords = 9;
constexpr uint32_t kUrgencyHint = 1u << 8;
// EWMH: _NET_WM_STATE actions, and the source indication of a normal program.
constexpr uint32_t kStateRemove = 0;
constexpr uint32_t kStateAdd = 1;
constexpr uint32_t kSourceApplication = 1;

// The flag is changed in the hints the window has, so that the input and
// initial-state hints that the toolkit wrote stay as they are.
void setUrgencyHint(xcb_connection_t* c, xcb_window_t w, bool on)
{
    uint32_t hints[kHintsWords] = {};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintsWords);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32) {
            const int words = xcb_get_property_value_length(reply) / 4;
            std::memcpy(hints, xcb_get_property_value(reply), size_t(qMin(words, int(kHintsWords))) * 4);
        }
        std::free(reply);
    }
    hints[0] = on ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kHintsWords,
                        hints);
}

// A mapped window asks the window manager, which keeps _NET_WM_STATE itself.
void setDemandsAttention(xcb_connection_t* c, xcb_window_t w, bool on)
{
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(c, w);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, treeCookie, nullptr);
    if (!tree)
        return;
    const xcb_window_t root = tree->root;
    std::free(tree);
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = internAtom(c, "_NET_WM_STATE");
    ev.data.data32[0] = on ? kStateAdd : kStateRemove;
    ev.data.data32[1] = internAtom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
    ev.data.data32[3] = kSourceApplication;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
}

} // namespace

void setWindowAttention(QWidget* window, bool on)
{
    if (!window)
        return;
    window = window->window();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // A platform can speak the X11 interface without an xcb connection of its
    // own (the offscreen one does, for its GL contexts): only the one-off
    // alert is there to have.
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !window->internalWinId()) {
        if (on)
            QApplication::alert(window);
        return;
    }
    const auto w = xcb_window_t(window->internalWinId());
    setUrgencyHint(c, w, on);
    if (window->isVisible())
        setDemandsAttention(c, w, on);
    xcb_flush(c);
}

} // namespace pultora::ui
