/*
 * Draws strokes, fills, text and pictures into one RGB32 image that it owns. Strokes and boxes end
 * in span or plot, which clip and then write into the scan lines; text, picture and blit each open
 * a painter for the one call. A canvas without a size holds a null image, on which drawing does
 * nothing.
 */
#include "platform/ui/PixelCanvas.h"

#include "platform/ui/LineWalk.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>

PixelCanvas::PixelCanvas(int width, int height) { resize(width, height); }

void PixelCanvas::resize(int width, int height)
{
    m_image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    m_image.fill(qRgb(0, 0, 0));
}

void PixelCanvas::clear(const QColor& color) { m_image.fill(color.rgb()); }

void PixelCanvas::setPixel(int x, int y, const QColor& color) { plot(x, y, color.rgb(), Solid); }

QColor PixelCanvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return QColor();
    return QColor::fromRgb(m_image.pixel(x, y));
}

void PixelCanvas::span(int x1, int x2, int y, QRgb rgb)
{
    if (y < 0 || y >= m_image.height())
        return;
    // With a width of 10, -3..12 becomes 0..9, while 12..15 becomes 12..9 and is dropped as empty.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_image.width() - 1);
    if (x1 > x2)
        return;
    QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
    std::fill(row + x1, row + x2 + 1, rgb | 0xFF000000u);
}

void PixelCanvas::plot(int x, int y, QRgb rgb, PenStyle style)
{
    // The pattern hangs on the image's coordinates, not on the start of the stroke, so dotted
    // strokes that meet stay in step: in row 3 the odd x are drawn.
    if (style == Dotted && ((x + y) & 1) != 0)
        return;
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = rgb | 0xFF000000u;
}

void PixelCanvas::fillBox(int x1, int y1, int x2, int y2, const QColor& color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Clipping the rows first keeps the loop short for corners far outside; span clips the
    // columns.
    y1 = std::max(y1, 0);
    y2 = std::min(y2, m_image.height() - 1);
    for (int y = y1; y <= y2; ++y)
        span(x1, x2, y, color.rgb());
}

void PixelCanvas::line(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style)
{
    const QRgb rgb = color.rgb();
    if (x1 == x2 && y1 == y2)
        return;
    pultora::ui::LineCells c{};
    // Dotted lines always take the walk below, as span knows no pattern.
    if (style == Solid && pultora::ui::straightLineButLast(x1, y1, x2, y2, c)) {
        for (int y = c.top; y <= c.bottom; ++y)
            span(c.left, c.right, y, rgb);
        return;
    }
    pultora::ui::walkLineButLast(x1, y1, x2, y2, [&](int x, int y) { plot(x, y, rgb, style); });
}

void PixelCanvas::box(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const QRgb rgb = color.rgb();
    for (int x = x1; x <= x2; ++x) {
        plot(x, y1, rgb, style);
        plot(x, y2, rgb, style);
    }
    // The corner rows are already drawn: a box from (0, 0) to (3, 2) needs its sides only in row
    // 1.
    for (int y = y1 + 1; y < y2; ++y) {
        plot(x1, y, rgb, style);
        plot(x2, y, rgb, style);
    }
}

QSize PixelCanvas::textSize(const QString& text, const QFont& font) const
{
    const QFontMetrics fm(font, &m_image);
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void PixelCanvas::text(int x, int y, const QString& text, const QFont& font, const QColor& color)
{
    if (m_image.isNull() || text.isEmpty())
        return;
    QPainter p(&m_image);
    p.setFont(font);
    p.setPen(color);
    const QFontMetrics fm(font, &m_image);
    // drawText places the baseline, so the ascent is added to make y the top: y 10 with ascent 12
    // draws at 22.
    p.drawText(x, y + fm.ascent(), text);
}

void PixelCanvas::picture(int x, int y, int width, int height, const QPixmap& picture)
{
    if (m_image.isNull() || picture.isNull() || width <= 0 || height <= 0)
        return;
    QPainter p(&m_image);
    p.drawPixmap(QRect(x, y, width, height), picture);
}

void PixelCanvas::blit(int x, int y, const QImage& image)
{
    if (m_image.isNull() || image.isNull())
        return;
    QPainter p(&m_image);
    p.drawImage(x, y, image);
}
