/*
 * Pins the conversions between twips, pixels and himetric units, including how ties are rounded.
 * The first test needs a screen that reports 96 dpi; the others pass their scale in.
 */
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

TEST(Twips, OffscreenScreenHasFifteenTwipsPerPixel)
{
    EXPECT_DOUBLE_EQ(twips::logicalDpiX(), 96.0);
    EXPECT_DOUBLE_EQ(twips::perPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(twips::perPixelY(), 15.0);
}

TEST(Twips, ConversionsRoundHalfToEven)
{
    // Ties go to the even neighbour: 157.5 / 15 = 10.5 gives 10, while 172.5 / 15 = 11.5 gives 12.
    struct Case {
        double twips, tpp;
        int pixels;
    } cases[] = {{150, 15, 10}, {157.5, 15, 10}, {172.5, 15, 12}, {-22.5, 15, -2}, {150, 12, 12}, {0, 15, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(twips::toPixels(c.twips, c.tpp), c.pixels) << c.twips << "/" << c.tpp;
    EXPECT_EQ(twips::roundHalfEven(2.5), 2);
    EXPECT_EQ(twips::roundHalfEven(3.5), 4);
    EXPECT_EQ(twips::roundHalfEven(-0.5), 0);
    EXPECT_DOUBLE_EQ(twips::fromPixels(10, 15), 150);
}

TEST(Twips, HimetricRoundTripsAtTheSameDpi)
{
    EXPECT_EQ(twips::himetricToPixels(twips::pixelsToHimetric(32, 96), 96), 32);
    EXPECT_EQ(twips::himetricToPixels(2540, 96), 96);
    EXPECT_EQ(twips::himetricToPixels(423, 96), 16); // 15.99 -> 16
}
