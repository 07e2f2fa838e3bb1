#pragma once
// Screen units. Windows positions and sizes are stored in twips (1/1440 inch);
// one pixel is 1440 / logical DPI twips (15 at 96 DPI, the offscreen platform's
// value). Picture sizes come in HIMETRIC (1/100 mm, 2540 per inch).
// Rounding is half to even, as the stored formats expect (not qRound).
#include <QtGlobal>

class QScreen;
class QWidget;

namespace twips {

constexpr double kPerInch = 1440.0;
constexpr double kHimetricPerInch = 2540.0;

// Round to the nearest whole number, halves to the even neighbour.
int roundHalfEven(double v);

// Logical DPI of a screen (the primary screen when null; 96 without any screen).
double logicalDpiX(const QScreen* screen = nullptr);
double logicalDpiY(const QScreen* screen = nullptr);

// Twips per pixel of a screen along each axis.
double perPixelX(const QScreen* screen = nullptr);
double perPixelY(const QScreen* screen = nullptr);
// Of the screen a widget is on (primary screen when it has none yet).
double perPixelX(const QWidget* w);
double perPixelY(const QWidget* w);

// Conversions with an explicit twips-per-pixel value.
int toPixels(double twipsValue, double twipsPerPixel);
double fromPixels(double pixels, double twipsPerPixel);

// HIMETRIC <-> pixels at a given DPI.
int himetricToPixels(double himetric, double dpi);
double pixelsToHimetric(double pixels, double dpi);

} // namespace twips
