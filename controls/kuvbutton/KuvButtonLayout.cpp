/*
 * Computes the rectangles of a picture button from its size, picture and caption, without drawing
 * anything. calcLayout first insets the content area, then handles a missing picture or caption,
 * and finally places both by position with 4 pixels between them. No state is kept between calls:
 * the caller passes in the last picture rectangle, which survives when nothing new is placed.
 */
#include "controls/kuvbutton/KuvButtonLayout.h"

#include "controls/kuvbutton/KuvButtonEnums.h"

namespace kuvbutton {

namespace {

// For an oversized picture the difference is negative: -5 gives -2, where an arithmetic shift
// would give -3.
int half(int v) { return v / 2; } // C++ integer division truncates toward zero

Rect sized(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Measures the caption in the content rectangle and places it: 10 pixels from
// the left edge, centred vertically.
Rect calcCaptionRect(const Rect& content, const CaptionMeasure& measure)
{
    const QSize extent = measure ? measure(content) : QSize();
    const int contentH = content.height();
    return sized(10, content.top + half(contentH - extent.height()), extent.width(), extent.height());
}

} // namespace

Layout calcLayout(const LayoutInput& in, const CaptionMeasure& measure)
{
    Layout l;
    l.client = {0, 0, in.width - 1, in.height - 1};
    // A 120 x 78 button has the content 4, 4, 116, 74, which is 112 x 70.
    l.content = {l.client.left + 4, l.client.top + 4, l.client.right - 3, l.client.bottom - 3};
    l.picture = in.previousPicture;
    const Rect& c = l.content;
    const int contentW = c.width(), contentH = c.height();
    const int pw = in.pictureWidth, ph = in.pictureHeight;

    if (!in.hasPicture) {
        if (in.hasCaption)
            l.caption = calcCaptionRect(c, measure);
        else
            l.caption = c;
        return l;
    }
    if (!in.hasCaption) {
        l.picture = sized(c.left + half(contentW - pw), c.top + half(contentH - ph), pw, ph);
        l.caption = c;
        return l;
    }

    l.caption = calcCaptionRect(c, measure);
    const int cw = l.caption.width(), ch = l.caption.height();
    // In each case the item placed first fixes the other through its edge, so the two assignments
    // cannot be swapped.
    switch (in.position) {
    case gbTOP:
        // Picture and caption are centred as one block. With 112 x 70 content, a 32 x 32 picture
        // and a 40 x 13 caption, the block is 49 high, the picture starts at 44, 14 and the
        // caption at 40, 50.
        l.picture = sized(c.left + half(contentW - pw), c.top + half(contentH - (ph + 4 + ch)), pw, ph);
        l.caption = sized(c.left + half(contentW - cw), l.picture.bottom + 4, cw, ch);
        break;
    case gbLEFT:
        l.picture = sized(5, c.top + half(contentH - ph), pw, ph);
        l.caption = sized(l.picture.right + 4, c.top + half(contentH - ch), cw, ch);
        break;
    case gbRIGHT:
        l.caption = sized(10, c.top + half(contentH - ch), cw, ch);
        l.picture = sized(l.caption.right + 4, c.top + half(contentH - ph), pw, ph);
        break;
    case gbBOTTOM:
        l.caption = sized(c.left + half(contentW - cw), c.top + half(contentH - (ph + 4 + ch)), cw, ch);
        l.picture = sized(c.left + half(contentW - pw), l.caption.bottom + 4, pw, ph);
        break;
    // The picture stays at previousPicture and the caption where calcCaptionRect put it.
    default:
        break;
    }
    return l;
}

} // namespace kuvbutton
