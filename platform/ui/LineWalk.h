#pragma once
// The points of a line from (x1, y1) towards (x2, y2), every point but the
// last, as the original line drawing leaves out its end point (Bresenham).
#include <cstdlib>

namespace pultora::ui {

template <class Plot>
void walkLineButLast(int x1, int y1, int x2, int y2, Plot&& plot)
{
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The cells of a straight (horizontal or vertical) line without its end
// point, whichever way it runs, as an inclusive range; false for a sloped
// line or a single point.
struct LineCells {
    int left, top, right, bottom;
};

inline bool straightLineButLast(int x1, int y1, int x2, int y2, LineCells& c)
{
    if ((x1 == x2) == (y1 == y2))
        return false;
    if (y1 == y2)
        c = x2 > x1 ? LineCells{x1, y1, x2 - 1, y1} : LineCells{x2 + 1, y1, x1, y1};
    else
        c = y2 > y1 ? LineCells{x1, y1, x1, y2 - 1} : LineCells{x1, y2 + 1, x1, y1};
    return true;
}

} // namespace pultora::ui
