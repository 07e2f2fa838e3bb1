/*
 * Converts window places between the twips of the settings store and the pixels of the screen.
 * read() turns stored text into numbers, applyTo() puts them on a widget, and of() or ofKeeping()
 * takes them back for write(). Both directions use the scale of the widget's own screen, so a
 * stored place keeps its physical size, not its pixel count, across resolutions.
 */
#include "console/window/Geometry.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace pultora {
namespace {

// Falls back to the primary screen for a null widget or one without a screen. The result can still
// be null, so callers check it.
const QScreen* screenOf(const QWidget* w)
{
    const QScreen* s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// Stores whole twips only: 1500.4 becomes "1500".
QByteArray numberText(double v)
{
    return QByteArray::number(qint64(std::nearbyint(v)));
}

} // namespace

double twipsPerPixelX(const QWidget* w)
{
    const QScreen* s = screenOf(w);
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // An inch has 1440 twips: 96 dpi gives 15 twips per pixel, 120 dpi gives 12. A dpi of 0 would
    // divide by zero, hence the fixed 15.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double twipsPerPixelY(const QWidget* w)
{
    const QScreen* s = screenOf(w);
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int twipsToPixels(double twips, double perPixel)
{
    return int(std::nearbyint(twips / perPixel));
}

StoredGeometry StoredGeometry::read(const ConsoleCore& core, const setting::Place& p)
{
    StoredGeometry g;
    g.left = Val(core.GetSetting(p.left));
    g.top = Val(core.GetSetting(p.top));
    g.height = Val(core.GetSetting(p.height));
    g.width = Val(core.GetSetting(p.width));
    return g;
}

StoredGeometry StoredGeometry::read(const ConsoleCore& core, const setting::Place& p, const StoredGeometry& d)
{
    StoredGeometry g;
    // The default travels as text because it takes the place of the stored text, and Val then
    // reads either one the same way.
    g.left = Val(core.GetSetting(p.left.section, p.left.key, numberText(d.left)));
    g.top = Val(core.GetSetting(p.top.section, p.top.key, numberText(d.top)));
    g.height = Val(core.GetSetting(p.height.section, p.height.key, numberText(d.height)));
    g.width = Val(core.GetSetting(p.width.section, p.width.key, numberText(d.width)));
    return g;
}

StoredGeometry StoredGeometry::of(const QWidget& w)
{
    const double tx = twipsPerPixelX(&w), ty = twipsPerPixelY(&w);
    return {w.x() * tx, w.y() * ty, w.width() * tx, w.height() * ty};
}

// Prevents rounding drift. At 15 twips per pixel a loaded left of 1000 is shown at pixel 67, which
// of() reports as 1005; as the pixel is unchanged, 1000 is kept. Each of the four values is judged
// on its own.
StoredGeometry StoredGeometry::ofKeeping(const QWidget& w, const StoredGeometry& loaded)
{
    const double tx = twipsPerPixelX(&w), ty = twipsPerPixelY(&w);
    StoredGeometry now = of(w);
    if (twipsToPixels(loaded.left, tx) == w.x())
        now.left = loaded.left;
    if (twipsToPixels(loaded.top, ty) == w.y())
        now.top = loaded.top;
    if (twipsToPixels(loaded.width, tx) == w.width())
        now.width = loaded.width;
    if (twipsToPixels(loaded.height, ty) == w.height())
        now.height = loaded.height;
    return now;
}

void StoredGeometry::applyTo(QWidget& w) const
{
    const double tx = twipsPerPixelX(&w), ty = twipsPerPixelY(&w);
    w.move(twipsToPixels(left, tx), twipsToPixels(top, ty));
    // A negative stored size becomes 0; a negative position is kept, since a window may lie left
    // of or above the primary screen.
    w.resize(qMax(0, twipsToPixels(width, tx)), qMax(0, twipsToPixels(height, ty)));
}

void StoredGeometry::write(ConsoleCore& core, const setting::Place& p) const
{
    core.SaveSetting(p.left, numberText(left));
    core.SaveSetting(p.top, numberText(top));
    core.SaveSetting(p.height, numberText(height));
    core.SaveSetting(p.width, numberText(width));
}

} // namespace pultora
