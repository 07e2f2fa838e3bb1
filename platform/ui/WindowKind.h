#pragma once
// The kinds of window the console's dialogs are, as the window manager is told:
// a fixed dialog (title bar with its close box, no minimise or maximise button,
// not sizable) and a fixed tool window (the same with the small caption bar of
// a tool window).
#include <QSize>
#include <Qt>

class QWidget;

namespace pultora::ui {

enum class WindowKind { FixedDialog, FixedToolWindow };

// The window flags of a kind.
Qt::WindowFlags windowFlagsOf(WindowKind kind);

// Makes a window of that kind: its flags (the owner kept), its client size
// fixed, and no minimised state. Some window managers offer to minimise every
// window whatever it asks; a fixed window that got minimised comes straight back.
void makeFixedWindow(QWidget* window, WindowKind kind, QSize clientSize);
// Only the last part: a minimised window comes straight back.
void keepUnminimised(QWidget* window);

} // namespace pultora::ui
