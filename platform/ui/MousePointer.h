#pragma once
// The MousePointer property of a control: the platform's pointer constants
// 0..15 (0 the default, 2 a cross, 3 an I-beam, 11 the hourglass ...) and 99,
// the control's own MouseIcon.
#include <QPixmap>

class QWidget;

namespace cursors {

constexpr short kCustom = 99;

// Gives the widget the cursor of that pointer; an unknown value, or 99
// without an icon, leaves it the default.
void applyMousePointer(QWidget* w, short mousePointer, const QPixmap& mouseIcon);

} // namespace cursors
