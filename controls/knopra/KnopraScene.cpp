/*
 * Records drawing as a list of compact operations and replays them through a QPainter. clear() has
 * to come first, since it sets the size against which later fills are clipped. Rectangles, lines
 * and boxes all end up as fills, while pictures and texts sit in side lists that operations refer
 * to by a one-byte index. render() replays in recorded order, so later operations cover earlier
 * ones.
 */
#include "controls/knopra/KnopraScene.h"

#include "platform/ui/LineWalk.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

void KnopraScene::clear(int width, int height, const QColor& face)
{
    // A negative size becomes 0, and then every later drawing call records nothing.
    m_size = QSize(std::max(width, 0), std::max(height, 0));
    m_face = face.rgb() | 0xFF000000u;
    m_ops.clear();
    m_pictures.clear();
    m_texts.clear();
}

// Pins a value to the 16-bit range instead of letting it wrap: 40000 becomes 32767, not -25536.
qint16 KnopraScene::number(int v) { return qint16(std::clamp(v, -32768, 32767)); }

void KnopraScene::fill(const QRect& r, QRgb rgb)
{
    // Clipping to at most 32767 also makes the qint16 casts below lossless.
    const QRect clipped = r & QRect(0, 0, std::min(m_size.width(), 32767), std::min(m_size.height(), 32767));
    if (!clipped.isEmpty())
        m_ops.push_back({qint16(clipped.x()), qint16(clipped.y()), qint16(clipped.width()), qint16(clipped.height()),
                         rgb | 0xFF000000u, Op::Fill, 0});
}

void KnopraScene::plot(int x, int y, QRgb rgb, PenStyle style)
{
    // Dots fall where x + y is even, whatever the starting point, so edges that meet at a corner
    // share one pattern.
    if (style == Dotted && ((x + y) & 1) != 0)
        return;
    fill(QRect(x, y, 1, 1), rgb);
}

void KnopraScene::line(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style)
{
    const QRgb rgb = color.rgb();
    // The end point is never drawn, so a line of no length has no pixels.
    if (x1 == x2 && y1 == y2)
        return;
    pultora::ui::LineCells c{};
    if (style == Solid && pultora::ui::straightLineButLast(x1, y1, x2, y2, c)) {
        fill(QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom)), rgb); // a straight line is one rectangle
        return;
    }
    pultora::ui::walkLineButLast(x1, y1, x2, y2, [&](int x, int y) { plot(x, y, rgb, style); });
}

void KnopraScene::box(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const QRgb rgb = color.rgb();
    if (style == Solid) {
        fill(QRect(QPoint(x1, y1), QPoint(x2, y1)), rgb);
        fill(QRect(QPoint(x1, y2), QPoint(x2, y2)), rgb);
        // The rows above already hold the corners; boxes one or two pixels high have no sides left
        // to fill.
        if (y2 - y1 > 1) {
            fill(QRect(QPoint(x1, y1 + 1), QPoint(x1, y2 - 1)), rgb);
            fill(QRect(QPoint(x2, y1 + 1), QPoint(x2, y2 - 1)), rgb);
        }
        return;
    }
    for (int x = x1; x <= x2; ++x) {
        plot(x, y1, rgb, style);
        plot(x, y2, rgb, style);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        plot(x1, y, rgb, style);
        plot(x2, y, rgb, style);
    }
}

void KnopraScene::picture(int x, int y, int width, int height, const QPixmap& picture)
{
    // The index is one byte, so at most 256 pictures fit, numbered 0 to 255; further ones are
    // dropped.
    if (m_size.isEmpty() || picture.isNull() || width <= 0 || height <= 0 || m_pictures.size() > 255)
        return;
    m_ops.push_back({number(x), number(y), number(width), number(height), 0, Op::Picture,
                     static_cast<unsigned char>(m_pictures.size())});
    m_pictures.push_back(picture);
}

void KnopraScene::text(int x, int y, const std::shared_ptr<const KnopraText>& text, const QColor& color)
{
    if (m_size.isEmpty() || !text || text->text.isEmpty())
        return;
    // A shadow and its caption are one text drawn twice.
    if (m_texts.isEmpty() || m_texts.back() != text) {
        if (m_texts.size() > 255)
            return;
        m_texts.push_back(text);
    }
    m_ops.push_back({number(x), number(y), 0, 0, color.rgb() | 0xFF000000u, Op::Text,
                     static_cast<unsigned char>(m_texts.size() - 1)});
}

void KnopraScene::render(QPainter& p) const
{
    // A widget's painter already ends at the widget: a surface of its size
    // needs no clip of its own, and the painter is not saved for the pen.
    const QRect surface(QPoint(0, 0), m_size);
    const QPaintDevice* device = p.device();
    // A device larger than the scene, or an unknown one, needs the clip so that pictures and text
    // cannot spill past the recorded size.
    const bool clip = !device || device->width() > m_size.width() || device->height() > m_size.height();
    if (clip) {
        p.save();
        p.setClipRect(surface, Qt::IntersectClip);
    }
    const QPen pen = p.pen();
    if (!surface.isEmpty())
        p.fillRect(surface, QColor::fromRgb(m_face));
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::Fill: p.fillRect(QRect(op.x, op.y, op.width, op.height), QColor::fromRgb(op.rgb)); break;
        case Op::Picture: p.drawPixmap(QRect(op.x, op.y, op.width, op.height), m_pictures[op.index]); break;
        case Op::Text: {
            const KnopraText& t = *m_texts[op.index];
            p.setPen(QColor::fromRgb(op.rgb));
            for (const QGlyphRun& run : t.runs)
                p.drawGlyphRun(QPointF(op.x, op.y), run);
            for (std::size_t i = 0; i < t.decoratedLines.size(); ++i)
                t.decoratedLines[i]->draw(&p, QPointF(op.x, op.y + int(i) * t.lineHeight));
            break;
        }
        }
    }
    if (clip)
        p.restore();
    else
        p.setPen(pen);
}
