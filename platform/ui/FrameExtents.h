#pragma once
// The frame the window manager will put around a window that is not shown yet.
// Sizes stored as a window's outer size need it before the first show: only
// then does the window come up in the size it was given, frame included.
#include <QMargins>
#include <optional>

class QWidget;

namespace pultora::ui {

// Asks the window manager (EWMH _NET_REQUEST_FRAME_EXTENTS) and waits up to
// timeoutMs for its answer; nothing on a window system without one, or when
// the manager does not answer.
std::optional<QMargins> requestFrameExtents(QWidget* window, int timeoutMs = 500);

} // namespace pultora::ui
