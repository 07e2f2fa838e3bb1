/*
 * A widget that keeps its drawing in a pixel canvas, so repainting only copies the image. Line()
 * converts coordinates from the current scale mode to pixels, draws on the canvas and asks for a
 * repaint. The canvas must match the widget's size, which fitCanvas() restores before drawing and
 * on resize.
 */
#include "platform/ui/DrawingSurface.h"

#include "platform/ui/Twips.h"

#include <QPainter>

DrawingSurface::DrawingSurface(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_colors(SystemColors::fromApplication())
{
    // Qt then does not erase the background first, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.resize(width(), height());
    m_canvas.clear(ole::toQColor(m_backColor, m_colors));
}

QString DrawingSurface::comType() const
{
    return m_kind == Form ? QStringLiteral("Form") : QStringLiteral("PictureBox");
}

// Pixels are the common middle step of all conversions. At 96 dpi a character unit is 96 / 12 = 8
// pixels wide and 96 / 6 = 16 high.
double DrawingSurface::pixelsPerUnit(short scale, bool horizontal) const
{
    const double dpi = horizontal ? twips::logicalDpiX(screen()) : twips::logicalDpiY(screen());
    switch (scale) {
    case Twips: return dpi / 1440.0;
    case Points: return dpi / 72.0;
    case Characters: return dpi / (horizontal ? 12.0 : 6.0); // 120 x 240 twips
    case Inches: return dpi;
    case Millimeters: return dpi / 25.4;
    case Centimeters: return dpi / 2.54;
    default: return 1.0; // pixels, and a user scale taken as pixels
    }
}

double DrawingSurface::ScaleX(double value, short fromScale, short toScale) const
{
    // At 96 dpi, 1440 twips are 96 pixels, which are 72 points.
    return value * pixelsPerUnit(fromScale, true) / pixelsPerUnit(toScale, true);
}

double DrawingSurface::ScaleY(double value, short fromScale, short toScale) const
{
    return value * pixelsPerUnit(fromScale, false) / pixelsPerUnit(toScale, false);
}

double DrawingSurface::scaleWidth() const { return ScaleX(width(), Pixels, m_scaleMode); }
double DrawingSurface::scaleHeight() const { return ScaleY(height(), Pixels, m_scaleMode); }

void DrawingSurface::setBackColor(quint32 c)
{
    m_backColor = c;
    // Changing the colour also wipes what was drawn.
    Cls();
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, quint32 color, short box)
{
    // Draw style 5 suppresses lines and box outlines, while a filled box is still drawn.
    if (m_drawStyle == 5 && box != 2)
        return;
    fitCanvas();
    auto px = [this](double v) { return twips::roundHalfEven(ScaleX(v, m_scaleMode, Pixels)); };
    auto py = [this](double v) { return twips::roundHalfEven(ScaleY(v, m_scaleMode, Pixels)); };
    const QColor c = ole::toQColor(color, m_colors);
    // Every style other than 0 that gets here draws dotted; a filled box takes no pen.
    const PixelCanvas::PenStyle pen = m_drawStyle == 0 ? PixelCanvas::Solid : PixelCanvas::Dotted;
    if (box == 2)
        m_canvas.fillBox(px(x1), py(y1), px(x2), py(y2), c);
    else if (box == 1)
        m_canvas.box(px(x1), py(y1), px(x2), py(y2), c, pen);
    else
        m_canvas.line(px(x1), py(y1), px(x2), py(y2), c, pen);
    update();
}

void DrawingSurface::Cls()
{
    fitCanvas();
    m_canvas.clear(ole::toQColor(m_backColor, m_colors));
    update();
}

void DrawingSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_canvas.image());
}

void DrawingSurface::resizeEvent(QResizeEvent*) { fitCanvas(); }

void DrawingSurface::fitCanvas()
{
    // The drawing stays where it was; new area shows the back colour. A hidden
    // widget gets its resize event late, so drawing calls fit the canvas too.
    if (m_canvas.width() == width() && m_canvas.height() == height())
        return;
    // Taken before the resize and clear, then put back at the top left; when the widget shrinks,
    // what lies outside is lost.
    const QImage old = m_canvas.image();
    m_canvas.resize(width(), height());
    m_canvas.clear(ole::toQColor(m_backColor, m_colors));
    m_canvas.blit(0, 0, old);
}
