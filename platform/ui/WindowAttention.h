#pragma once
// The attention state of a top-level window as the window system shows it:
// the taskbar entry and frame that a window manager marks for a window that
// asks for the operator. On X11 it is the urgency hint of the window's
// WM_HINTS and the window manager's demands-attention state, both set and
// cleared, so that a blink can be made of it. Other platforms, and one that
// speaks X11 without a connection of its own, can only raise it; it ends
// there when the operator turns to the window.
class QWidget;

namespace pultora::ui {

void setWindowAttention(QWidget* window, bool on);

} // namespace pultora::ui
