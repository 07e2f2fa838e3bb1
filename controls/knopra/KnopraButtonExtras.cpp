/*
 * Draws separator lines and bevelled borders onto another object, reaching its properties and its
 * ScaleX, ScaleY and Line methods by name through dispatch. A drawing method checks the target's
 * ComType, reads its settings, converts the caller's measures from the target's own unit to
 * pixels, switches ScaleMode to pixels, draws, and writes the settings back. The three border
 * methods differ only in how they work out the rectangle; customBorder does their drawing.
 * Failures end up in m_error, as the public methods return nothing. ScaleMode must be read before
 * the conversions and put back last, since it is both the source unit and the setting that drawing
 * changes.
 */
#include "controls/knopra/KnopraButtonExtras.h"

#include "controls/knopra/KnopraErrors.h"
#include "platform/com/ComDispatch.h"

using namespace knopra;

namespace {
// Held as a short variant because it serves both as a unit argument of ScaleX and ScaleY and as
// the value written to ScaleMode.
const QVariant kPixels = QVariant::fromValue<short>(3);
} // namespace

// Turns a dispatch result into a bool and raises a failure on the way, so calls can be chained
// with && and the first failure skips the rest.
bool KnopraButtonExtras::ok(const ComError& e)
{
    if (e.failed()) {
        m_error.raise(e);
        return false;
    }
    return true;
}

// A failed ComType read counts as a plain no and is not raised here; the callers raise their own
// error for a wrong target.
bool KnopraButtonExtras::isFormOrPictureBox(QObject* target) const
{
    if (!target)
        return false;
    QVariant type;
    if (dispatch::get(target, QStringLiteral("ComType"), &type).failed())
        return false;
    return type.toString() == QLatin1String("Form") || type.toString() == QLatin1String("PictureBox");
}

bool KnopraButtonExtras::read(QObject* t, Settings* s)
{
    return ok(dispatch::get(t, QStringLiteral("ScaleMode"), &s->scaleMode)) &&
           ok(dispatch::get(t, QStringLiteral("DrawMode"), &s->drawMode)) &&
           ok(dispatch::get(t, QStringLiteral("DrawStyle"), &s->drawStyle)) &&
           ok(dispatch::get(t, QStringLiteral("DrawWidth"), &s->drawWidth));
}

bool KnopraButtonExtras::restore(QObject* t, const Settings& s)
{
    return ok(dispatch::put(t, QStringLiteral("ScaleMode"), s.scaleMode)) &&
           ok(dispatch::put(t, QStringLiteral("DrawMode"), s.drawMode)) &&
           ok(dispatch::put(t, QStringLiteral("DrawStyle"), s.drawStyle)) &&
           ok(dispatch::put(t, QStringLiteral("DrawWidth"), s.drawWidth));
}

// Serves for positions and lengths alike. On failure the error is already raised and *out keeps
// its old value.
bool KnopraButtonExtras::scale(QObject* t, const char* axis, double value, const QVariant& from, const QVariant& to,
                               double* out)
{
    QVariant r;
    if (!ok(dispatch::call(t, QString::fromLatin1(axis), {value, from, to}, &r)))
        return false;
    *out = r.toDouble();
    return true;
}

bool KnopraButtonExtras::line(QObject* t, double x1, double y1, double x2, double y2, quint32 color, int box)
{
    // The explicit short matters: box passed as it is would reach Line as an int variant.
    return ok(dispatch::call(t, QStringLiteral("Line"),
                             {x1, y1, x2, y2, QVariant::fromValue<quint32>(color), QVariant::fromValue<short>(box)}));
}

void KnopraButtonExtras::HorizontalLine(QObject* oTarget, float Left, float Top, float XDym, int LineStyle,
                                        int LineType)
{
    if (!isFormOrPictureBox(oTarget)) {
        m_error.raise(targetNotFormOrPictureBox());
        return;
    }
    Settings s;
    double X = 0, Y = 0, W = 0;
    if (!read(oTarget, &s) || !scale(oTarget, "ScaleX", Left, s.scaleMode, kPixels, &X) ||
        !scale(oTarget, "ScaleY", Top, s.scaleMode, kPixels, &Y) ||
        !scale(oTarget, "ScaleX", XDym, s.scaleMode, kPixels, &W))
        return;
    // Nothing on the target has changed up to here, so this return needs no restore.
    if (LineStyle == kprNoBorder) {
        m_error.raise(styleInvalid());
        return;
    }
    const double X2 = X + W;
    // cA is the upper colour and cB the lower one. A raised kpr3D1 line at Y = 5 is light on row 5
    // and dark on row 6; any type other than raised swaps them.
    const quint32 cA = LineType == kprRaised ? m_LightBorderColor : m_DarkBorderColor;
    const quint32 cB = LineType == kprRaised ? m_DarkBorderColor : m_LightBorderColor;
    if (ok(dispatch::put(oTarget, QStringLiteral("ScaleMode"), kPixels))) {
        switch (LineStyle) {
        case kprFlat1: line(oTarget, X, Y, X2, Y, cA); break;
        case kprFlat2: line(oTarget, X, Y, X2, Y, cA) && line(oTarget, X, Y + 1, X2, Y + 1, cA); break;
        case kpr3D1: line(oTarget, X, Y, X2, Y, cA) && line(oTarget, X, Y + 1, X2, Y + 1, cB); break;
        case kpr3D2:
            line(oTarget, X, Y, X2, Y, cA) && line(oTarget, X, Y + 1, X2, Y + 1, cA) &&
                line(oTarget, X, Y + 2, X2, Y + 2, cB) && line(oTarget, X, Y + 3, X2, Y + 3, cB);
            break;
        default: break; // the groove has no horizontal form: nothing is drawn
        }
    }
    // Runs even when a Line call failed, so that the target does not stay in pixels.
    restore(oTarget, s);
}

void KnopraButtonExtras::VerticalLine(QObject* oTarget, float Left, float Top, float YDym, int Style, int LineType)
{
    if (!isFormOrPictureBox(oTarget)) {
        m_error.raise(targetNotFormOrPictureBox());
        return;
    }
    Settings s;
    double X = 0, Y = 0, H = 0;
    if (!read(oTarget, &s) || !scale(oTarget, "ScaleX", Left, s.scaleMode, kPixels, &X) ||
        !scale(oTarget, "ScaleY", Top, s.scaleMode, kPixels, &Y) ||
        !scale(oTarget, "ScaleY", YDym, s.scaleMode, kPixels, &H))
        return;
    if (Style == kprNoBorder) {
        m_error.raise(styleInvalid());
        return;
    }
    const double Y2 = Y + H;
    // cA is the left colour and cB the right one, and the test is for sunken: a sunken kpr3D1 line
    // at X = 5 is light in column 5 and dark in column 6.
    const quint32 cA = LineType == kprSunken ? m_LightBorderColor : m_DarkBorderColor;
    const quint32 cB = LineType == kprSunken ? m_DarkBorderColor : m_LightBorderColor;
    if (ok(dispatch::put(oTarget, QStringLiteral("ScaleMode"), kPixels))) {
        switch (Style) {
        case kprFlat1: line(oTarget, X, Y, X, Y2, cA); break;
        case kprFlat2: line(oTarget, X, Y, X, Y2, cA) && line(oTarget, X + 1, Y, X + 1, Y2, cA); break;
        case kpr3D1:
        // Unlike in HorizontalLine, the groove is drawn here, the same way as kpr3D1.
        case kprGroove: line(oTarget, X, Y, X, Y2, cA) && line(oTarget, X + 1, Y, X + 1, Y2, cB); break;
        case kpr3D2:
            line(oTarget, X, Y, X, Y2, cA) && line(oTarget, X + 1, Y, X + 1, Y2, cA) &&
                line(oTarget, X + 2, Y, X + 2, Y2, cB) && line(oTarget, X + 3, Y, X + 3, Y2, cB);
            break;
        default: break;
        }
    }
    restore(oTarget, s);
}

void KnopraButtonExtras::DrawCustomBorder(QObject* oTarget, float X, float Y, float XDym, float YDym, int BorderStyle,
                                          int BorderType, qint32 FillColor)
{
    customBorder(oTarget, X, Y, XDym, YDym, BorderStyle, BorderType, FillColor);
}

// Frames a rectangle given in the target's unit. The border lies outside the rectangle, one or two
// pixels wide by style, and the fill covers the inside, so callers must leave room around it.
// Returns false when a step failed, with the error raised.
bool KnopraButtonExtras::customBorder(QObject* t, double X, double Y, double XDym, double YDym, int style, int type,
                                      qint32 fill)
{
    if (!isFormOrPictureBox(t)) {
        m_error.raise(targetNotFormOrPictureBox());
        return false;
    }
    Settings s;
    double L = 0, T = 0, R = 0, B = 0;
    // The far edges are converted as positions, X + XDym and Y + YDym, not as lengths.
    if (!read(t, &s) || !scale(t, "ScaleX", X, s.scaleMode, kPixels, &L) ||
        !scale(t, "ScaleY", Y, s.scaleMode, kPixels, &T) ||
        !scale(t, "ScaleX", X + XDym, s.scaleMode, kPixels, &R) ||
        !scale(t, "ScaleY", Y + YDym, s.scaleMode, kPixels, &B))
        return false;
    // R and B become the last pixel inside: a rectangle at 10 that is 20 pixels wide has its edge
    // at 30, so L = 10 and R = 29.
    R -= 1;
    B -= 1;
    // A width or height below two pixels, negative ones included, is refused before ScaleMode is
    // touched.
    if (R - L + 1 < 2 || B - T + 1 < 2) {
        m_error.raise(dimensionsTooSmall());
        return false;
    }
    if (!ok(dispatch::put(t, QStringLiteral("ScaleMode"), kPixels)))
        return false;

    const quint32 light = m_LightBorderColor, dark = m_DarkBorderColor;
    struct Seg {
        double x1, y1, x2, y2;
    };
    // The inner ring is a, b, e, f and the outer ring c, d, g, h. With L = T = 10 and R = B = 29,
    // a runs along row 9 from 9 to 31, f stands in column 30 and h in column 31. c2 and d2 are c
    // and d ending two pixels sooner, for the groove.
    const Seg a{L - 1, T - 1, R + 2, T - 1}, b{L - 1, T, L - 1, B + 2}, c{L - 2, T - 2, R + 4, T - 2},
        d{L - 2, T - 1, L - 2, B + 4}, e{L, B + 1, R + 1, B + 1}, f{R + 1, T, R + 1, B + 2},
        g{L - 1, B + 2, R + 2, B + 2}, h{R + 2, T - 1, R + 2, B + 3}, c2{L - 2, T - 2, R + 2, T - 2},
        d2{L - 2, T - 1, L - 2, B + 2};
    bool good = true;
    auto draw = [&](std::initializer_list<Seg> segs, quint32 color) {
        for (const Seg& sg : segs) {
            // After the first failure, a failed fill included, the remaining segments are skipped
            // but control still reaches the restore.
            if (good)
                good = line(t, sg.x1, sg.y1, sg.x2, sg.y2, color);
        }
    };
    // -1 means no fill. A style without a case below, such as kprNoBorder, still gets its fill.
    if (fill != -1)
        good = line(t, L, T, R, B, quint32(fill), 2);
    const bool sunken = type == kprSunken;
    switch (style) {
    case kprFlat1: draw({a, b, e, f}, sunken ? light : dark); break;
    case kprFlat2: draw({a, b, c, d, e, f, g, h}, sunken ? light : dark); break;
    case kpr3D1:
        draw({a, b}, sunken ? dark : light);
        draw({e, f}, sunken ? light : dark);
        break;
    case kpr3D2:
        draw({a, b, c, d}, sunken ? dark : light);
        draw({e, f, g, h}, sunken ? light : dark);
        break;
    case kprGroove: {
        // The groove compares with raised: any other type counts as sunken.
        const bool raised = type == kprRaised;
        // The two rings are shaded in opposite ways: for raised, the outer one has light top and
        // left edges and the inner one dark.
        draw({a, b}, raised ? dark : light);
        draw({c2, d2}, raised ? light : dark);
        draw({e, f}, raised ? light : dark);
        draw({g, h}, raised ? dark : light);
        break;
    }
    default: break;
    }
    // restore comes first in the expression because && would skip it after a failed draw.
    return restore(t, s) && good;
}

void KnopraButtonExtras::DrawFormBorder(QObject* oTarget, int BorderStyle, int BorderType)
{
    QVariant type;
    if (!oTarget || dispatch::get(oTarget, QStringLiteral("ComType"), &type).failed() ||
        type.toString() != QLatin1String("Form")) {
        m_error.raise(targetMustBeForm());
        return;
    }
    if (BorderStyle == kprNoBorder) {
        m_error.raise(styleInvalid());
        return;
    }
    QVariant unit, sw, sh;
    double px = 0, py = 0;
    // Scaling 1 from pixels to the form's unit gives the size of one pixel in that unit, used
    // below to inset the border.
    if (!ok(dispatch::get(oTarget, QStringLiteral("ScaleMode"), &unit)) ||
        !scale(oTarget, "ScaleX", 1, kPixels, unit, &px) || !scale(oTarget, "ScaleY", 1, kPixels, unit, &py) ||
        !ok(dispatch::get(oTarget, QStringLiteral("ScaleWidth"), &sw)) ||
        !ok(dispatch::get(oTarget, QStringLiteral("ScaleHeight"), &sh)))
        return;
    switch (BorderStyle) {
    case kprFlat1:
    case kpr3D1:
        // The inset equals the border's width, which puts the outside border just within the form.
        // If a pixel is 15 units and the form 3000 wide, X is 15 and the width 2970, so R = 198
        // and the right line falls in column 199, the last of 200.
        customBorder(oTarget, px, py, sw.toDouble() - 2 * px, sh.toDouble() - 2 * py, BorderStyle, BorderType, -1);
        break;
    case kprFlat2:
    case kpr3D2:
    case kprGroove:
        // These styles use both rings, hence two pixels on each side: for the same form R = 197
        // and the outer line is again in column 199.
        customBorder(oTarget, 2 * px, 2 * py, sw.toDouble() - 4 * px, sh.toDouble() - 4 * py, BorderStyle,
                     BorderType, -1);
        break;
    default: break;
    }
}

// Draws on the control's parent, not on the control. Position, size and EdgePadding are taken in
// the parent's unit, because customBorder converts with the parent's ScaleMode.
void KnopraButtonExtras::DrawControlBorder(QObject* oControl, int BorderStyle, float EdgePadding, int BorderType)
{
    QVariant parent;
    if (!oControl || !ok(dispatch::get(oControl, QStringLiteral("Parent"), &parent)))
        return;
    // A Parent that holds no object gives null here, which the next check turns into the error.
    QObject* p = parent.value<QObject*>();
    if (!isFormOrPictureBox(p)) {
        m_error.raise(notOnFormOrPictureBox());
        return;
    }
    QVariant l, t, w, h, back;
    if (!ok(dispatch::get(oControl, QStringLiteral("Left"), &l)) ||
        !ok(dispatch::get(oControl, QStringLiteral("Top"), &t)) ||
        !ok(dispatch::get(oControl, QStringLiteral("Width"), &w)) ||
        !ok(dispatch::get(oControl, QStringLiteral("Height"), &h)) ||
        !ok(dispatch::get(oControl, QStringLiteral("BackColor"), &back)))
        return;
    const double pad = EdgePadding;
    // Padding moves the origin back once and grows the size twice: Left 100, Width 50 and padding
    // 5 give 95 and 60. The control's BackColor fills the rectangle; a system colour such as
    // 0x8000000F turns negative as qint32 but is not -1, so it is still painted.
    customBorder(p, l.toDouble() - pad, t.toDouble() - pad, w.toDouble() + 2 * pad, h.toDouble() + 2 * pad, BorderStyle,
                 BorderType, qint32(back.toUInt()));
}
