#pragma once
// Where the keys of a BLF page go: columns of ListRows keys, each key below
// the previous one, a new column beside the one ListRows keys back. All
// lengths in twips, as the page's settings and the key controls keep them.
#include <QVector>
#include <optional>

namespace pultora {

struct BlfKeyRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const BlfKeyRect& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

struct BlfGrid {
    // The key count a page gets for a stored Totalcount: 50 when it is missing
    // or below 25, else the stored count (at most the 16-bit index range).
    int keyCount = 0;
    bool countDefaulted = false;  // the stored count was missing or too small
    int keyWidth = 0;
    QVector<BlfKeyRect> keys;     // index = key index
    // The window's outer size. No height when the page has fewer keys than one
    // column: the window then keeps the height it had.
    int windowWidth = 0;
    std::optional<int> windowHeight;
};

namespace blfgrid {
constexpr int kKeyLeft = 30, kKeyTop = 30, kKeyHeight = 345, kGap = 10;
constexpr int kWideKey = 1485, kNarrowKey = 850;
constexpr int kDefaultCount = 50, kSmallestCount = 25;
// New columns start at the keys ListRows x 1 to ListRows x 16; later keys
// continue down the 17th column.
constexpr int kColumnStarts = 16;
constexpr int kMostKeys = 32767;
} // namespace blfgrid

// totalcount: the page's stored Totalcount (0 when missing); listRows: keys per column.
BlfGrid layoutBlfGrid(int totalcount, int listRows);

} // namespace pultora
