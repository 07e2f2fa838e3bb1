/*
 * Computes the key rectangles and window size of a BLF page from its key count and rows per
 * column, touching no window.
 */
#include "console/blf/BlfGrid.h"

#include <algorithm>

namespace pultora {

BlfGrid layoutBlfGrid(int totalcount, int listRows)
{
    using namespace blfgrid;
    BlfGrid g;
    // At least one row, as the loop divides by this value.
    const int rows = std::max(listRows, 1);
    int n = kDefaultCount - 1; // the highest key index
    if (totalcount < kSmallestCount)
        g.countDefaulted = true;
    else
        n = std::min(totalcount, kMostKeys) - 1;
    g.keyCount = n + 1;
    // Wide keys are for pages that fit in one column.
    g.keyWidth = n < rows ? kWideKey : kNarrowKey;
    g.keys.resize(g.keyCount);
    g.keys[0] = {kKeyLeft, kKeyTop, g.keyWidth, kKeyHeight};
    for (int i = 1; i <= n; ++i) {
        const bool newColumn = i % rows == 0 && i / rows <= kColumnStarts;
        const BlfKeyRect& from = g.keys[newColumn ? i - rows : i - 1];
        g.keys[i] = newColumn ? BlfKeyRect{from.left + from.width + kGap, kKeyTop, g.keyWidth, kKeyHeight}
                              : BlfKeyRect{from.left, from.top + from.height + kGap, g.keyWidth, kKeyHeight};
    }
    // With 100 keys in rows of 25, key 99 starts at 30 + 3 x 860 = 2610, so the width is 2610 +
    // 850 + 150 = 3610.
    g.windowWidth = g.keys[n].left + g.keyWidth + 150;
    // Key rows - 1 ends the first full column; for 25 rows its top is 30 + 24 x 355 = 8550, giving
    // a height of 9445.
    if (rows - 1 <= n)
        g.windowHeight = g.keys[rows - 1].top + kKeyHeight + 550;
    return g;
}

} // namespace pultora
