#pragma once
// The pictures the main window is designed with: the menu image list, the
// call icons of the call bar, the feature indicator pictures, the
// do-not-disturb picture and the brand picture's designed content.
#include "platform/ui/Glyph.h"
#include "platform/ui/ImageList.h"

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace pultora::pictures {

// 27 pictures of 16 x 16 pixels with the menu items' image keys.
void fillMenuImages(ui::ImageList& list);
// 11 call icons of 16 x 16 pixels, without keys.
void fillCallIcons(ui::ImageList& list);
// The picture of feature indicator 0 to 9.
QPixmap indicatorPicture(int index);
QPixmap doNotDisturbPicture();
using ui::glyph;
// The display keys: 0 left, 1 OK, 2 right.
QPixmap displayKeyPicture(int index);
QPixmap brandPicture(QSize size);
// The brand picture's size in the main window.
inline constexpr QSize kBrandSize{120, 44};

} // namespace pultora::pictures
