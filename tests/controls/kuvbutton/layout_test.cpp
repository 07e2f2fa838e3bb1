// Where picture and caption go, for each position; halves truncate toward zero.
#include "controls/kuvbutton/KuvButtonEnums.h"
#include "controls/kuvbutton/KuvButtonLayout.h"

#include <gtest/gtest.h>

using namespace kuvbutton;

namespace kuvbutton {
// Printed in failure messages.
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}
} // namespace kuvbutton

namespace {

// Gives a measuring function that answers w x h whatever room it is offered, so the expected
// numbers depend on no font. When measuredIn is set, the offered width is stored there, and the
// pointer must outlive the function.
CaptionMeasure fixedCaption(int w, int h, int* measuredIn = nullptr)
{
    return [=](const Rect& within) {
        if (measuredIn)
            *measuredIn = within.width();
        return QSize(w, h);
    };
}

LayoutInput input(int W, int H, int position, bool picture = true, bool caption = true, int pw = 16, int ph = 16)
{
    LayoutInput in;
    in.width = W;
    in.height = H;
    in.position = position;
    in.hasPicture = picture;
    in.hasCaption = caption;
    in.pictureWidth = pw;
    in.pictureHeight = ph;
    return in;
}

} // namespace

TEST(KuvButtonLayout, PictureAndCaptionByPosition)
{
    // Content is the button less 4 pixels on each side. For gbLEFT the picture is at x = 5 and the
    // caption at 21 + 4 = 25, with y = 4 + (22 - 13) / 2 = 8. For gbTOP the stack is 16 + 4 + 13 =
    // 33 high, so it starts at 4 + (52 - 33) / 2 = 13.
    const struct {
        int W, H, position;
        Rect picture, caption;
    } cases[] = {
        // 100 x 30, 16 x 16 picture, caption measuring 40 x 13
        {100, 30, gbLEFT, {5, 7, 21, 23}, {25, 8, 65, 21}},
        {100, 30, gbRIGHT, {54, 7, 70, 23}, {10, 8, 50, 21}},
        // 100 x 60: picture and caption stacked, centred together
        {100, 60, gbTOP, {42, 13, 58, 29}, {30, 33, 70, 46}},
        {100, 60, gbBOTTOM, {42, 30, 58, 46}, {30, 13, 70, 26}},
    };
    for (const auto& c : cases) {
        const Layout l = calcLayout(input(c.W, c.H, c.position), fixedCaption(40, 13));
        EXPECT_EQ(l.picture, c.picture) << "position " << c.position;
        EXPECT_EQ(l.caption, c.caption) << "position " << c.position;
        EXPECT_EQ(l.content, (Rect{4, 4, c.W - 4, c.H - 4}));
        // The client rectangle ends at the last pixel, one less than the size.
        EXPECT_EQ(l.client, (Rect{0, 0, c.W - 1, c.H - 1}));
    }
}

TEST(KuvButtonLayout, CaptionAloneStartsAtTenAndIsMeasuredInTheContentWidth)
{
    int measuredIn = 0;
    const Layout l = calcLayout(input(100, 30, gbTOP, false, true), fixedCaption(50, 26, &measuredIn));
    // The room offered is the whole content width, 100 - 8 = 92, although the caption starts at 10
    // and not at 4.
    EXPECT_EQ(measuredIn, 92);
    EXPECT_EQ(l.caption, (Rect{10, 2, 60, 28})); // 4 + (22 - 26) / 2 = 4 - 2
}

TEST(KuvButtonLayout, PictureAloneIsCentredAndTruncatesTowardZero)
{
    // 30 x 20 button: content 22 x 12.
    const Layout small = calcLayout(input(30, 20, gbLEFT, true, false, 16, 8), nullptr);
    // 4 + (22 - 16) / 2 = 7 and 4 + (12 - 8) / 2 = 6. Without a caption nothing is measured, so
    // the null function is allowed.
    EXPECT_EQ(small.picture, (Rect{7, 6, 23, 14}));
    // Larger than the content: (22 - 41) / 2 = -9 and (12 - 33) / 2 = -10, not -10 and -11.
    const Layout big = calcLayout(input(30, 20, gbLEFT, true, false, 41, 33), nullptr);
    // An oversized picture keeps its size and overhangs: 4 - 9 = -5 to -5 + 41 = 36, and 4 - 10 =
    // -6 to -6 + 33 = 27.
    EXPECT_EQ(big.picture, (Rect{-5, -6, 36, 27}));
}

TEST(KuvButtonLayout, UnknownPositionKeepsThePreviousPicture)
{
    // Position 7 matches no placement rule, so the picture rectangle passed in must come back
    // unchanged.
    LayoutInput in = input(100, 30, 7);
    in.previousPicture = Rect{1, 2, 3, 4};
    const Layout l = calcLayout(in, fixedCaption(40, 13));
    EXPECT_EQ(l.picture, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(l.caption, (Rect{10, 8, 50, 21})); // where the measurement put it
}
