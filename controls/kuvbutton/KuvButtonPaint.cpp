// The painter of KuvButtonControl: background, picture, focus rectangle,
// caption and frame into the persistent image.
#include "controls/kuvbutton/CaptionText.h"
#include "controls/kuvbutton/KuvButtonControl.h"
#include "controls/kuvbutton/KuvButtonFrame.h"
#include "controls/kuvbutton/PictureSurface.h"

#include <QPainter>

using namespace kuvbutton;

QColor KuvButtonControl::color(quint32 ole) const { return ole::toQColor(ole, site()->systemColors()); }

void KuvButtonControl::Refresh()
{
    if (width() <= 0 || height() <= 0)
        return; // nothing to draw on until the host gives the button a size
    if (m_canvas.width() != width() || m_canvas.height() != height())
        m_canvas.resize(width(), height());
    m_canvas.clear(color(m_backColor));
    calcLayout();
    drawPicture();
    if (m_hasFocus && m_showFocusRect)
        drawFocusRect();
    drawCaption();
    drawFrame();
    update();
}

void KuvButtonControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_canvas.image());
}

void KuvButtonControl::calcLayout()
{
    LayoutInput in;
    in.width = width();
    in.height = height();
    in.hasPicture = !m_picture.isNull();
    in.pictureWidth = m_pictureWidth;
    in.pictureHeight = m_pictureHeight;
    in.hasCaption = !m_caption.isEmpty();
    in.position = m_picturePosition;
    in.previousPicture = m_layout.picture;
    const CaptionText text(m_caption, font(), m_canvas.image());
    m_layout = kuvbutton::calcLayout(in, [&text](const Rect& within) { return text.measure(within.width()); });
}

void KuvButtonControl::drawPicture()
{
    if (m_picture.isNull())
        return;
    Rect r = m_layout.picture;
    if (m_pressed)
        r = r.shifted(1, 1);
    m_pict = pictureSurface(m_picture, ownSize(m_picture), enabledProperty(), color(m_backColor),
                            color(ole::kButtonHighlight), color(ole::kButtonShadow));
    if (m_pict.isNull() || r.width() <= 0 || r.height() <= 0)
        return;
    // Stretched to the drawn size; the painter clips what falls outside, so a
    // huge drawn size costs no memory.
    m_canvas.picture(r.left, r.top, r.width(), r.height(), QPixmap::fromImage(m_pict));
}

void KuvButtonControl::drawFocusRect()
{
    // Dotted, every other pixel inverted, on the rectangle's inside edge.
    const Rect& f = m_focusRect;
    const int x1 = f.left, y1 = f.top, x2 = f.right - 1, y2 = f.bottom - 1;
    if (x2 < x1 || y2 < y1)
        return;
    auto invert = [this](int x, int y) {
        if (((x + y) & 1) != 0 || x < 0 || y < 0 || x >= m_canvas.width() || y >= m_canvas.height())
            return;
        const QColor c = m_canvas.pixel(x, y);
        m_canvas.setPixel(x, y, QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()));
    };
    for (int x = x1; x <= x2; ++x) {
        invert(x, y1);
        if (y2 != y1)
            invert(x, y2);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        invert(x1, y);
        if (x2 != x1)
            invert(x2, y);
    }
}

void KuvButtonControl::drawCaption()
{
    if (m_caption.isEmpty())
        return;
    Rect r = m_layout.caption;
    if (m_pressed)
        r = r.shifted(1, 1);
    const CaptionText text(m_caption, font(), m_canvas.image());
    auto write = [this, &text](const Rect& in, quint32 ole) {
        const QImage img = text.render(in.width(), in.height(), color(ole));
        if (!img.isNull())
            m_canvas.blit(in.left, in.top, img);
    };
    if (enabledProperty()) {
        write(r, m_foreColor);
        return;
    }
    // Embossed: highlight one pixel right and down (the bottom edge stays,
    // so that copy loses a row), then the shadow in place.
    write(Rect{r.left + 1, r.top + 1, r.right + 1, r.bottom}, ole::kButtonHighlight);
    write(r, ole::kButtonShadow);
}

void KuvButtonControl::drawFrame()
{
    FrameState s;
    s.designMode = !site()->userMode();
    s.edged = m_borderEdged;
    s.raised = m_raised;
    s.pressed = m_pressed;
    s.hover = m_hover;
    s.focus = m_hasFocus;
    s.showBorderOnFocus = m_showBorderOnFocus;
    s.isDefault = site()->displayAsDefault();
    FrameColors c;
    c.shadow = color(ole::kButtonShadow);
    c.highlight = color(ole::kButtonHighlight);
    c.darkShadow = color(ole::k3DDarkShadow);
    c.light = color(ole::k3DLight);
    kuvbutton::drawFrame(m_canvas, s, c);
}
