#pragma once
// What a KnopraButton shows, as its last DrawButton made it: the face, the
// border and focus strokes, the picture and the texts, in drawing order. The
// widget's paint replays it onto the widget itself, so a button keeps a few
// rectangles and its prepared texts instead of an image of itself and a paint
// engine for that image; between two draws the button shows what the last
// one made, a draw that ended in an error included.
//
// The pixel rules are those of the controls' drawing code (PixelCanvas): a
// line leaves out its end point, a box includes both corners, a dotted pen
// sets the pixels with an even x + y, and nothing reaches outside the surface.
#include "controls/knopra/KnopraText.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QVarLengthArray>
#include <memory>

class QPainter;

class KnopraScene {
public:
    enum PenStyle { Solid, Dotted };

    // Starts a new drawing of a surface of that size filled with the colour.
    void clear(int width, int height, const QColor& face);
    bool isEmpty() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }

    void line(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style = Solid);
    void box(int x1, int y1, int x2, int y2, const QColor& color, PenStyle style = Solid);
    // Picture scaled to width x height with its top-left corner at (x, y).
    void picture(int x, int y, int width, int height, const QPixmap& picture);
    // Each line of the text below the one before; (x, y) is the top-left
    // corner of the first line's cell.
    void text(int x, int y, const std::shared_ptr<const KnopraText>& text, const QColor& color);

    void render(QPainter& painter) const;

private:
    void fill(const QRect& r, QRgb rgb);
    void plot(int x, int y, QRgb rgb, PenStyle style);

    // Positions and sizes are the painter's 16-bit numbers: a button whose
    // numbers do not fit fails its draw after the face, which is kept apart.
    struct Op {
        qint16 x = 0, y = 0; // Fill, Picture: the area; Text: its top-left corner
        qint16 width = 0, height = 0;
        QRgb rgb = 0; // Fill, Text
        enum Kind : unsigned char { Fill, Picture, Text } kind = Fill;
        unsigned char index = 0; // Picture, Text: into m_pictures, m_texts
    };
    static qint16 number(int v);

    // Sized for a button held in place: the rings of four lines each, the
    // picture and the caption with its shadow and the label fit without a
    // heap block; the focus rectangle's dots go to the heap.
    QSize m_size;
    QRgb m_face = 0;
    QVarLengthArray<Op, 12> m_ops;
    QVarLengthArray<QPixmap, 1> m_pictures;
    QVarLengthArray<std::shared_ptr<const KnopraText>, 2> m_texts;
};
