/*
 * Works out twips per pixel from a screen's logical DPI and converts twips and HIMETRIC to pixels
 * and back. The conversions take the factor or the DPI as a plain number, so they touch no screen
 * themselves.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace twips {

int roundHalfEven(double v) { return int(std::nearbyint(v)); }

static const QScreen* orPrimary(const QScreen* s)
{
    return s ? s : QGuiApplication::primaryScreen();
}

double logicalDpiX(const QScreen* screen)
{
    const QScreen* s = orPrimary(screen);
    // The result is a divisor in perPixelX, so it must never be 0; the fallback of 96 gives 15
    // twips per pixel.
    return s && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
}

double logicalDpiY(const QScreen* screen)
{
    const QScreen* s = orPrimary(screen);
    return s && s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
}

double perPixelX(const QScreen* screen) { return kPerInch / logicalDpiX(screen); }
double perPixelY(const QScreen* screen) { return kPerInch / logicalDpiY(screen); }
double perPixelX(const QWidget* w) { return perPixelX(w ? w->screen() : nullptr); }
double perPixelY(const QWidget* w) { return perPixelY(w ? w->screen() : nullptr); }

int toPixels(double twipsValue, double twipsPerPixel) { return roundHalfEven(twipsValue / twipsPerPixel); }
double fromPixels(double pixels, double twipsPerPixel) { return pixels * twipsPerPixel; }

int himetricToPixels(double himetric, double dpi) { return roundHalfEven(himetric * dpi / kHimetricPerInch); }
double pixelsToHimetric(double pixels, double dpi) { return pixels * kHimetricPerInch / dpi; }

} // namespace twips
