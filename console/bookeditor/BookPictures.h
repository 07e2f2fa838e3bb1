#pragma once
// The entry editor's pictures: one 16 by 16 picture per button and the
// window's icon, drawn in code.
#include <QIcon>
#include <QPixmap>

namespace pultora::pictures {

// Button 0 New, 1 Save, 2 Delete, 3 Copy address block, 4 Close.
QPixmap bookButtonPicture(int index);
QIcon bookWindowIcon();

} // namespace pultora::pictures
