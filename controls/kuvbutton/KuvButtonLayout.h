#pragma once
// Where a picture button puts its picture and caption. Rectangles are kept as
// the drawing code thinks of them: left, top, right, bottom, with right and
// bottom one past the last pixel. Halves are integer divisions truncating
// toward zero, so a picture larger than the button starts at a negative offset.
#include <QSize>
#include <functional>

namespace kuvbutton {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Rect shifted(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

struct Layout {
    Rect client;  // 0, 0, W - 1, H - 1
    Rect content; // 4, 4, W - 4, H - 4
    Rect picture;
    Rect caption;
};

// The extent of the caption wrapped at a rectangle's width.
using CaptionMeasure = std::function<QSize(const Rect& within)>;

struct LayoutInput {
    int width = 0;  // client width W
    int height = 0; // client height H
    bool hasPicture = false;
    int pictureWidth = 32; // drawn size
    int pictureHeight = 32;
    bool hasCaption = false;
    int position = 1; // GB_PIC_POSITION; any other value keeps the picture where it was
    Rect previousPicture;
};

// The whole layout; the caption is measured only when there is one.
Layout calcLayout(const LayoutInput& in, const CaptionMeasure& measure);

// The focus rectangle of a client area.
inline Rect focusRect(int width, int height) { return {3, 3, width - 3, height - 3}; }

} // namespace kuvbutton
