#pragma once
// The frame the window manager will put around a window that is not shown yet.
// Sizes stored as a window's outer size need it before the first show: only
// then does the window come up in the size it was given, frame included.
#include <QMargins>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

class QWidget;

namespace pultora::ui {

// Whether a window manager runs (its check window named on the root window
// names itself) and lists _NET_REQUEST_FRAME_EXTENTS among what it supports:
// only such a manager answers the request; asking any other is a wait for nothing.
bool managerAnswersFrameExtents(xcb_connection_t* c, std::uint32_t root);

// Asks the window manager (EWMH _NET_REQUEST_FRAME_EXTENTS) for the frame of
// the X window w and waits up to timeoutMs for its answer; nothing at once when no
// manager that answers runs, nothing when the manager does not answer in time.
std::optional<QMargins> requestFrameExtents(xcb_connection_t* c, std::uint32_t root, std::uint32_t w, int timeoutMs);
// The same for a widget's window on the application's X connection; nothing
// on a window system without one.
std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs = 500);

} // namespace pultora::ui
