#pragma once
// Exact-pixel drawing on an image, with the rules the controls' drawing code is
// written against:
//  - a line from (x1, y1) to (x2, y2) leaves out its end point;
//  - a box (rectangle outline) includes both corners;
//  - everything outside the image is clipped, nothing wraps.
// QPainter's pen rules differ by one pixel on both, so strokes are filled
// rectangles written straight into the image. Text and pictures go through
// QPainter, placed by their top-left corner.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QPixmap;

class PixelCanvas {
public:
    enum PenStyle { Solid, Dotted };

    PixelCanvas() = default;
    PixelCanvas(int width, int height);

    // A new size keeps nothing of the old drawing (the image is cleared to black).
    void resize(int width, int height);
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage& image() const { return m_image; }

    void clear(const QColor& color);
    void setPixel(int x, int y, const QColor& color);
    QColor pixel(int x, int y) const;

    // Filled rectangle between two corners, both included.
    void fillBox(int x1, int y1, int x2, int y2, const QColor& color);
    // Line whose end point is not drawn; a line from a point to itself draws nothing.
    // Dotted: every other pixel, those with an even x + y.
    void line(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style = Solid);
    // Rectangle outline through both corners.
    void box(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style = Solid);

    // Text measured and drawn with the image's own font metrics (its DPI).
    QSize textSize(const QString& text, const QFont& font) const;
    // (x, y) is the top-left corner of the text's cell.
    void text(int x, int y, const QString& text, const QFont& font, const QColor& color);

    // Picture scaled to width x height with its top-left corner at (x, y).
    void picture(int x, int y, int width, int height, const QPixmap& picture);
    // An image at its own size with its top-left corner at (x, y).
    void blit(int x, int y, const QImage& image);

private:
    void span(int x1, int x2, int y, QRgb rgb);       // x1..x2 inclusive, clipped
    void plot(int x, int y, QRgb rgb, PenStyle style); // clipped
    QImage m_image;
};
