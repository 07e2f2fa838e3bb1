#pragma once
// Room for a window's title. The window manager draws the title in a font of
// its own, between the buttons of its frame, and cuts what does not fit: a
// dialog sized to its contents alone loses the end of a long title. A window
// is made wide enough for its whole title instead.
#include <QFont>
#include <QString>

namespace pultora::ui {

// The font a window manager commonly draws titles in: the desktop's sans
// serif, bold, at least the size of the given font and never below 10 points
// (openbox draws its bold sans at 8 points; other desktops up to 10).
QFont windowTitleFont(const QFont& font);

// The narrowest inside of a framed window whose frame shows the whole title:
// the title's width in windowTitleFont plus the frame's buttons (an icon and
// three buttons, each as wide as the title bar is high, as openbox lays them
// out) and its edges.
int titleRoom(const QString& title, const QFont& font);

} // namespace pultora::ui
