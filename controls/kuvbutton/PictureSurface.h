#pragma once
// The off-screen surface a picture button draws its picture on before copying
// it, stretched, to the drawn size: the picture at its own size on the
// button's back colour, plain when enabled, embossed in the 3D highlight and
// shadow colours when disabled.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace kuvbutton {

// A picture's own size in pixels, by way of the HIMETRIC units pictures carry.
QSize ownPixelSize(const QPixmap& picture, double dpi);

// The surface for one picture (null for a null picture).
QImage pictureSurface(const QPixmap& picture, const QSize& ownSize, bool enabled, const QColor& back,
                      const QColor& highlight, const QColor& shadow);

} // namespace kuvbutton
