#pragma once
// The pictures the main window shows at its first paint, drawn when the
// program is built (by PrepareWindowPictures from WindowPictures) and kept as
// pixels: the start then sets up none of the fonts they are drawn with.
#include <QPixmap>

namespace pultora::pictures {

// The display keys: 0 left, 1 OK, 2 right.
QPixmap preparedDisplayKeyPicture(int index);
// Feature indicator 0 to 9.
QPixmap preparedIndicatorPicture(int index);
QPixmap preparedDoNotDisturbPicture();
// The brand picture at the main window's size (kBrandSize).
QPixmap preparedBrandPicture();

// The prepared pixels, in the order of the functions above: 3 display keys,
// 10 indicators, do-not-disturb, brand. Premultiplied ARGB, row by row.
struct PreparedPicture {
    int width;
    int height;
    const unsigned int* pixels;
};
extern const PreparedPicture kPreparedPictures[];
extern const int kPreparedPictureCount;

} // namespace pultora::pictures
