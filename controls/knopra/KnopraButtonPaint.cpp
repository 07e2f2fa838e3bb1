// The painter of KnopraButton: the whole button into its scene, and the
// widget's paint, which replays that scene.
#include "controls/knopra/KnopraButton.h"

#include "platform/ui/Twips.h"

#include <QPainter>
#include <algorithm>

using namespace knopra;

namespace {

// Values of the painter are 16-bit: a result outside that range is an overflow.
class Numbers {
public:
    // Rounds once at the end of an expression, halves to even.
    int operator()(double v)
    {
        // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and
        // 3.5 gives 4.
        const double r = std::nearbyint(v);
        // Written as a negated range test so that NaN, for which both comparisons are false,
        // counts as an overflow too. The flag is never reset, so a caller can evaluate a run of
        // expressions and ask once at the end; until then an overflowed value reads as 0.
        if (!(r >= -32768.0 && r <= 32767.0)) {
            m_overflow = true;
            return 0;
        }
        return int(r);
    }
    bool overflow() const { return m_overflow; }

private:
    bool m_overflow = false;
};

// An empty string is blank as well, since all_of holds for an empty range. Only the plain space
// counts: a tab makes the text non-blank.
bool blankText(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// The picture's width and height as the painter takes them: its own size
// converted to HIMETRIC and back to pixels.
QSize pictureSize(const QPixmap& picture, QScreen* screen, Numbers& n)
{
    const double dpi = twips::logicalDpiX(screen);
    const QSizeF own = picture.deviceIndependentSize();
    return QSize(n(twips::himetricToPixels(twips::pixelsToHimetric(own.width(), dpi), dpi)),
                 n(twips::himetricToPixels(twips::pixelsToHimetric(own.height(), dpi), dpi)));
}

} // namespace

bool KnopraButton::DrawButton() { return drawScene(true); }

// Tests only the raw sizes and raises the overflow error itself. A true result does not promise
// that drawScene succeeds, because positions built from these sizes are checked there.
bool KnopraButton::numbersFit()
{
    Numbers n;
    n(width());
    n(height());
    if (m_HasImage)
        pictureSize(m_Image, screen(), n);
    if (!n.overflow())
        return true;
    m_error.raise(ComError::platform(ComError::kOverflow, errorSource()));
    return false;
}

// Records the button in m_scene from back to front: face, border, picture, caption, access key
// label. It returns false without an error when it is re-entered or refuses to draw outside user
// mode, and false with an overflow error when a number leaves the 16-bit range.
bool KnopraButton::drawScene(bool requestPaint)
{
    // A nested call leaves before ClearFlag exists, so it cannot reset the flag of the draw still
    // running.
    if (m_Painting)
        return false;
    m_Painting = true;
    // Cleared on every way out, a failed paint included: otherwise one failure
    // would stop every later paint of this button.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{m_Painting};

    // This return comes before the clear, so a pressed or focused button outside user mode keeps
    // the scene it already had.
    if (!site()->userMode() && (m_Pressed || m_HasFocus))
        return false;

    const SystemColors colors = site()->systemColors();
    auto color = [&colors](quint32 c) { return ole::toQColor(c, colors); };
    const bool enabled = surfaceEnabled();
    auto fail = [this]() {
        m_error.raise(ComError::platform(ComError::kOverflow, errorSource()));
        return false;
    };

    m_scene.clear(width(), height(), color(enabled ? m_BackColor : m_BackColorDisabled));
    m_drawPending = false;
    if (requestPaint)
        update(); // whatever gets drawn, also before a failure, is what the button shows

    Numbers n;
    const int SW = n(width()), SH = n(height());
    const QFont surfaceFont = font();
    const std::shared_ptr<const KnopraText> caption = m_texts.get(m_Caption, surfaceFont);
    const QSize textSize = caption->size;
    const int TW = n(textSize.width()), TH = n(textSize.height());
    int IW = 0, IH = 0;
    if (m_HasImage) {
        const QSize picture = pictureSize(m_Image, screen(), n);
        IW = picture.width();
        IH = picture.height();
    }
    // Sizes are checked before any position is worked out from them, since an overflowed size has
    // been replaced by 0.
    if (n.overflow())
        return fail();

    int TX = 0;
    switch (m_Alignment) {
    case AlignLeft: TX = 4; break;
    case AlignRight: TX = n(SW - (TW + 4)); break;
    // The whole expression is rounded once: SW 101 and TW 40 give 30.5, which becomes 30.
    case AlignCenter: TX = n(SW / 2.0 - TW / 2.0); break;
    default: TX = 0; break;
    }
    int TY = n(SH / 2.0 - TH / 2.0);

    int IX = 0, IY = 0;
    if (m_HasImage) {
        const int mid = n(SH / 2.0 - IH / 2.0);
        switch (m_ImageAlignment) {
        case kprAbsMiddle: IX = n(SW / 2.0 - IW / 2.0); IY = mid; break;
        case kprAbsLeft: IX = 4; IY = mid; break;
        case kprAbsRight: IX = n(SW - (IW + 4)); IY = mid; break;
        case kprAbsTop: IX = n(SW / 2.0 - IW / 2.0); IY = 4; break;
        case kprAbsBottom: IX = n(SW / 2.0 - IW / 2.0); IY = n(SH - (IH + 4)); break;
        // Picture and text form one block with a 4 pixel gap. With SW 100, TW 40, IW 16 and
        // centred text, TX starts at 30 and moves to 40, and IX becomes 20: the block covers 20 to
        // 80. TX must be moved before IX is taken from it.
        case kprLeftOfText:
            IY = mid;
            if (m_Alignment == AlignLeft) {
                IX = 4;
                TX = n(double(IW) + TX + 4);
            } else if (m_Alignment == AlignRight) {
                IX = n(TX - (IW + 4.0));
            } else if (m_Alignment == AlignCenter) {
                TX = n((IW + 4) / 2.0 + TX);
                IX = n(TX - (IW + 4.0));
            } else {
                IX = 0;
            }
            break;
        // Mirror image of the case above: with the same numbers, centred text moves from 30 back
        // to 20 and the picture starts at 64, after the text and the gap.
        case kprRightOfText:
            IY = mid;
            if (m_Alignment == AlignLeft) {
                IX = n(double(TW) + TX + 4);
            } else if (m_Alignment == AlignRight) {
                TX = n(TX - (IW + 4.0));
                IX = n(double(TW) + TX + 4);
            } else if (m_Alignment == AlignCenter) {
                TX = n(TX - (IW + 4) / 2.0);
                IX = n(double(TW) + TX + 4);
            } else {
                IX = 0;
            }
            break;
        // The text moves down by half of the picture and gap, then the picture is placed from the
        // new TY. With SH 60, TH 12 and IH 16, TY goes from 24 to 34 and IY is 14, so the block
        // covers 14 to 46. IX centres the picture on the text, not on the button, and so follows
        // m_Alignment.
        case kprAboveText:
            TY = n((IH + 4) / 2.0 + TY);
            IX = n(TW / 2.0 + TX - IW / 2.0);
            IY = n(TY - (IH + 4.0));
            break;
        case kprBelowText:
            TY = n(TY - (IH + 4) / 2.0);
            IX = n(TW / 2.0 + TX - IW / 2.0);
            IY = n(double(TY) + TH + 4);
            break;
        default: IX = 0; IY = 0; break;
        }
    }
    // Text, picture and label move together by one pixel while pressed; a disabled button does not
    // move.
    const bool offset = enabled && m_Pressed && m_PressOffset;
    if (offset) {
        TX = n(TX + 1.0);
        TY = n(TY + 1.0);
        IX = n(IX + 1.0);
        IY = n(IY + 1.0);
    }
    // Second check, now for the positions. Failing here leaves only the cleared face in the scene,
    // as nothing has been recorded yet.
    if (n.overflow())
        return fail();

    const bool bordered = drawBorder(m_scene, colors);

    if (bordered && m_HasImage) {
        // IW and IH were measured from m_Image, so a separate disabled picture is fitted into the
        // rectangle of the normal one.
        const QPixmap& pic = (!enabled && m_HasImageDisabled) ? m_ImageDisabled : m_Image;
        m_scene.picture(IX, IY, IW, IH, pic);
    }

    if (!blankText(m_Caption)) {
        // The shadow is recorded before the caption so that the caption lies over it.
        if (m_TextShadow) {
            m_drawColor = enabled ? m_DarkBorderColor : m_DarkBorderColorDisabled;
            m_scene.text(TX + 2, TY + 2, caption, color(m_drawColor));
        }
        // m_drawColor is a member because the label further down is drawn with it too.
        m_drawColor = enabled ? m_ForeColor : m_ForeColorDisabled;
        m_scene.text(TX, TY, caption, color(m_drawColor));
    }

    if (labelShown()) {
        const QString label = m_AccessKeyPrefix + m_AccessKey + m_AccessKeySuffix;
        // The label's own font: the surface font keeps its exact size.
        QFont labelFont = surfaceFont;
        labelFont.setPointSizeF(m_AccessKeySize);
        const std::shared_ptr<const KnopraText> labelText = m_texts.get(label, labelFont);
        const QSize ls = labelText->size;
        const int LW = n(ls.width()), LH = n(ls.height());
        int LX = 0, LY = 0;
        // The label keeps 4 pixels from its corner: SW 100 and LW 20 put a right-hand label at 76.
        switch (m_AccessKeyAlignment) {
        case kprTopLeft: LX = 4; LY = 4; break;
        case kprTopRight: LX = n(SW - (LW + 4.0)); LY = 4; break;
        case kprBottomLeft: LX = 4; LY = n(SH - (LH + 4.0)); break;
        case kprBottomRight: LX = n(SW - (LW + 4.0)); LY = n(SH - (LH + 4.0)); break;
        default: break;
        }
        if (offset) {
            LX = n(LX + 1.0);
            LY = n(LY + 1.0);
        }
        // Unlike the earlier checks, a failure here leaves border, picture and caption in the
        // scene; only the label is missing.
        if (n.overflow())
            return fail();
        m_scene.text(LX, LY, labelText, color(m_drawColor));
    }
    return true;
}

// Builds every style from four L-shaped strokes, two for the outer ring and two for the inner one.
// Pressing swaps light and dark on an enabled button, which turns a raised edge into a sunken one;
// a disabled button has its own pair and ignores the press.
bool KnopraButton::drawBorder(KnopraScene& c, const SystemColors& colors)
{
    const bool enabled = surfaceEnabled();
    const int SW = width(), SH = height();
    const QColor light = ole::toQColor(m_LightBorderColor, colors);
    const QColor dark = ole::toQColor(m_DarkBorderColor, colors);
    QColor Lc, Dc;
    if (enabled) {
        Lc = m_Pressed ? dark : light;
        Dc = m_Pressed ? light : dark;
    } else {
        Lc = ole::toQColor(m_LightBorderColorDisabled, colors);
        Dc = ole::toQColor(m_DarkBorderColorDisabled, colors);
    }
    // The outer ring's top and left, bottom and right; the inner ring's.
    auto outerTopLeft = [&](const QColor& k) {
        // KnopraScene::line leaves out its end point, so a line to SW covers 0 to SW - 1.
        c.line(0, 0, SW, 0, k);
        c.line(0, 0, 0, SH, k);
    };
    auto innerTopLeft = [&](const QColor& k) {
        c.line(1, 1, SW - 1, 1, k);
        c.line(1, 1, 1, SH - 1, k);
    };
    auto outerBottomRight = [&](const QColor& k) {
        // Starting at 1 leaves the bottom left corner pixel, and below it the top right one, in
        // the colour of the top and left edges.
        c.line(1, SH - 1, SW, SH - 1, k);
        c.line(SW - 1, 1, SW - 1, SH, k);
    };
    auto innerBottomRight = [&](const QColor& k) {
        c.line(2, SH - 2, SW - 1, SH - 2, k);
        c.line(SW - 2, 2, SW - 2, SH - 1, k);
    };
    switch (m_BorderStyle) {
    case kprFlat1:
        outerTopLeft(Dc);
        outerBottomRight(Dc);
        break;
    case kprFlat2:
        outerTopLeft(Dc);
        innerTopLeft(Dc);
        outerBottomRight(Dc);
        innerBottomRight(Dc);
        break;
    case kpr3D1:
        outerTopLeft(Lc);
        outerBottomRight(Dc);
        break;
    case kpr3D2:
        outerTopLeft(Lc);
        innerTopLeft(Lc);
        outerBottomRight(Dc);
        innerBottomRight(Dc);
        break;
    // A groove reverses the colours between its rings: dark outside and light inside at the top
    // left, the opposite at the bottom right.
    case kprGroove:
        outerTopLeft(Dc);
        innerTopLeft(Lc);
        outerBottomRight(Lc);
        innerBottomRight(Dc);
        break;
    default: break;
    }
    // The focus frame goes over the border, whatever its style, and its first box covers the inner
    // ring. The second box is laid down solid in light and then dotted in dark, so the gaps
    // between the dots show light. Box corners are inclusive, unlike line ends.
    if (enabled && m_HasFocus && m_ShowFocus && !m_Pressed) {
        c.box(1, 1, SW - 2, SH - 2, light);
        c.box(2, 2, SW - 3, SH - 3, light);
        c.box(2, 2, SW - 3, SH - 3, dark, KnopraScene::Dotted);
    }
    return true;
}

void KnopraButton::paintEvent(QPaintEvent*)
{
    if (m_drawPending) {
        // The draw that waited while the button was off the screen; nobody
        // is there to take a failure now, and what was drawn is shown.
        drawScene(false);
        m_error.take();
    }
    QPainter p(this);
    if (m_scene.isEmpty())
        p.fillRect(rect(), ole::toQColor(m_BackColor, site()->systemColors()));
    else
        m_scene.render(p);
}

void KnopraButton::resizeEvent(QResizeEvent*)
{
    // Never smaller than 150 twips in either direction; the resize this causes
    // runs here again and repaints.
    const int minW = twips::toPixels(150, twips::perPixelX(this));
    const int minH = twips::toPixels(150, twips::perPixelY(this));
    if (width() < minW || height() < minH)
        resize(std::max(width(), minW), std::max(height(), minH));
    repaintButton();
    m_error.take();
}
