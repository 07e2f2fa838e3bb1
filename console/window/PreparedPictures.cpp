/*
 * Serves the generated pixel table as pixmaps: each public function turns its picture into a table
 * position, and prepared() wraps the pixels found there.
 */
#include "console/window/PreparedPictures.h"

#include <QImage>

namespace pultora::pictures {
namespace {

// Start of each group in the table; indicator 4 is entry 3 + 4 = 7.
enum : int { DisplayKeys = 0, Indicators = 3, DoNotDisturb = 13, Brand = 14 };

QPixmap prepared(int at)
{
    if (at < 0 || at >= kPreparedPictureCount)
        return QPixmap();
    const PreparedPicture& p = kPreparedPictures[at];
    // QImage uses the constant pixels in place, without a copy of its own.
    const QImage image(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, p.width * 4,
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap preparedDisplayKeyPicture(int index)
{
    // Without this check index 3 would return the first indicator.
    return index < 0 || index > 2 ? QPixmap() : prepared(DisplayKeys + index);
}

QPixmap preparedIndicatorPicture(int index)
{
    return index < 0 || index > 9 ? QPixmap() : prepared(Indicators + index);
}

QPixmap preparedDoNotDisturbPicture() { return prepared(DoNotDisturb); }

QPixmap preparedBrandPicture() { return prepared(Brand); }

} // namespace pultora::pictures
