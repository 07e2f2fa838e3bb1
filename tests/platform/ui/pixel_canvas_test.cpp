/*
 * Draws small shapes on a canvas and compares the result, mostly as whole text pictures, so that a
 * stray pixel fails a test as surely as a missing one. Between them the tests fix which end points
 * and corners belong to a shape and what happens outside the canvas.
 */
#include "platform/ui/PixelCanvas.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {
const QColor kBack(0, 0, 0);
const QColor kInk(255, 0, 0);

// The canvas as text rows: '#' ink, '.' anything else.
std::vector<std::string> rows(const PixelCanvas& c)
{
    std::vector<std::string> out;
    for (int y = 0; y < c.height(); ++y) {
        std::string r;
        for (int x = 0; x < c.width(); ++x)
            r += c.pixel(x, y) == kInk ? '#' : '.';
        out.push_back(r);
    }
    return out;
}
} // namespace

TEST(PixelCanvas, LineLeavesOutItsEndPointInEveryDirection)
{
    PixelCanvas c(6, 4);
    c.clear(kBack);
    c.line(1, 0, 5, 0, kInk);  // right
    c.line(4, 1, 0, 1, kInk);  // left
    c.line(5, 1, 5, 4, kInk);  // down, past the edge: clipped
    c.line(0, 3, 3, 3, kInk);
    c.line(2, 2, 2, 2, kInk);  // to itself: nothing
    // In the second row the leftward line covers x = 4 down to 1 and leaves out 0; the ink at x =
    // 5 is the start of the downward line.
    EXPECT_EQ(rows(c), (std::vector<std::string>{".####.", ".#####", ".....#", "###..#"}));
}

TEST(PixelCanvas, DiagonalLineAndBoxIncludesBothCorners)
{
    PixelCanvas c(5, 5);
    c.clear(kBack);
    c.line(0, 0, 3, 3, kInk);
    EXPECT_EQ(rows(c), (std::vector<std::string>{"#....", ".#...", "..#..", ".....", "....."}));
    c.clear(kBack);
    // The corners come in reverse order, yet the box still spans columns 1 to 3 and rows 0 to 3.
    c.box(3, 3, 1, 0, kInk);
    EXPECT_EQ(rows(c), (std::vector<std::string>{".###.", ".#.#.", ".#.#.", ".###.", "....."}));
}

TEST(PixelCanvas, DottedStrokesDrawEveryOtherPixelAndFillIsInclusive)
{
    PixelCanvas c(5, 4);
    c.clear(kBack);
    c.box(0, 0, 4, 3, kInk, PixelCanvas::Dotted);
    // The inked edge pixels are those whose x + y is even: (4, 2) is drawn, (4, 1) and (4, 3) are
    // not.
    EXPECT_EQ(rows(c), (std::vector<std::string>{"#.#.#", ".....", "#...#", ".#.#."}));
    c.clear(kBack);
    c.fillBox(1, 1, 2, 2, kInk);
    EXPECT_EQ(rows(c), (std::vector<std::string>{".....", ".##..", ".##..", "....."}));
    c.fillBox(-5, -5, -1, -1, kInk); // wholly outside: nothing, no crash
    c.setPixel(99, 99, kInk);
    EXPECT_FALSE(c.pixel(99, 99).isValid());
}

TEST(PixelCanvas, PictureIsScaledIntoItsBoxAndTextIsMeasured)
{
    PixelCanvas c(8, 8);
    c.clear(kBack);
    QPixmap p(2, 2);
    p.fill(kInk);
    c.picture(2, 3, 4, 2, p);
    EXPECT_EQ(c.pixel(2, 3), kInk);
    EXPECT_EQ(c.pixel(5, 4), kInk);
    // Four pixels wide from x = 2 ends at x = 5, so x = 6 must keep the background.
    EXPECT_EQ(c.pixel(6, 4), kBack);
    EXPECT_EQ(c.pixel(2, 5), kBack);
    const QSize s = c.textSize(QStringLiteral("Hello"), QFont(QStringLiteral("DejaVu Sans"), 10));
    EXPECT_GT(s.width(), 20);
    EXPECT_GT(s.height(), 10);
    EXPECT_EQ(c.textSize(QString(), QFont()).width(), 0);
}
