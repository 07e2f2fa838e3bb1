/*
 * Prepares the image a button shows for its picture, at the picture's own size and without
 * transparency. ownPixelSize supplies a size and pictureSurface fills a surface of such a size,
 * either with the plain picture or with a two-colour relief of its shape. A null picture yields an
 * empty size and a null image, so callers test the result.
 */
#include "controls/kuvbutton/PictureSurface.h"

#include "platform/ui/Twips.h"

#include <QPainter>

namespace kuvbutton {

QSize ownPixelSize(const QPixmap& picture, double dpi)
{
    if (picture.isNull())
        return QSize();
    const QSizeF own = picture.deviceIndependentSize();
    return QSize(twips::himetricToPixels(twips::pixelsToHimetric(own.width(), dpi), dpi),
                 twips::himetricToPixels(twips::pixelsToHimetric(own.height(), dpi), dpi));
}

QImage pictureSurface(const QPixmap& picture, const QSize& ownSize, bool enabled, const QColor& back,
                      const QColor& highlight, const QColor& shadow)
{
    if (picture.isNull() || ownSize.isEmpty())
        return QImage();
    // The format has no alpha, so the back colour must be filled in first to show through
    // transparent parts.
    QImage surface(ownSize, QImage::Format_RGB32);
    surface.fill(back);
    if (enabled) {
        QPainter p(&surface);
        p.drawPixmap(QRect(QPoint(0, 0), ownSize), picture);
        return surface;
    }
    // Disabled: the picture's shape (every opaque pixel that is not white)
    // once in the highlight one pixel right and down, then in the shadow.
    const QImage src = picture.toImage()
                           .scaled(ownSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
    const QRgb hi = highlight.rgb(), sh = shadow.rgb();
    auto ink = [&src](int x, int y) {
        const QRgb c = src.pixel(x, y);
        // Only exact white is left out; 0xFFFFFE still counts as part of the shape.
        return qAlpha(c) >= 128 && (c & 0xFFFFFFu) != 0xFFFFFFu;
    };
    // The highlight has to come first. A shape pixel at 5, 5 lights 6, 6, and if 6, 6 belongs to
    // the shape too, the shadow pass covers it again, leaving highlight only along the lower right
    // edges.
    for (int pass = 0; pass < 2; ++pass) {
        const int d = pass == 0 ? 1 : 0;
        const QRgb color = pass == 0 ? hi : sh;
        for (int y = 0; y < src.height(); ++y) {
            for (int x = 0; x < src.width(); ++x) {
                // The shifted pass would run off the surface: at width 32, x = 31 lands on 32 and
                // is dropped.
                if (ink(x, y) && x + d < surface.width() && y + d < surface.height())
                    surface.setPixel(x + d, y + d, color);
            }
        }
    }
    return surface;
}

} // namespace kuvbutton
