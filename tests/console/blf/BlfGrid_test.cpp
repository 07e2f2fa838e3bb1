/*
 * Checks how layoutBlfGrid places the keys of a page and sizes its window from the stored key
 * count and the number of rows in a column. A table of cases gives both inputs, and some cases
 * name keys whose rectangles are compared as well. The figures follow from a start at 30, a row
 * step of 355 and a column step of 860. A last test takes the count far beyond the key index
 * range.
 */
#include "console/blf/BlfGrid.h"

#include <gtest/gtest.h>

using namespace pultora;

namespace {

struct GridCase {
    const char* what;
    int totalcount, listRows;
    int keys, keyWidth, windowWidth, windowHeight; // windowHeight -1: none (the window keeps its height)
    std::vector<std::pair<int, BlfKeyRect>> probes;
};

TEST(BlfGrid, KeysFillColumnsOfListRowsAndGiveTheWindowSize)
{
    // With 25 rows, key 25 tops the second column at 30 + 860 = 890. The two-column window is 890
    // + 850 + 150 = 1890 wide; its height is the end of the first column's last key plus 550, so
    // 8550 + 345 + 550 = 9445.
    const GridCase cases[] = {
        {"count missing: 50 keys in two columns of narrow keys", 0, 25, 50, 850, 1890, 9445,
         {{0, {30, 30, 850, 345}}, {24, {30, 8550, 850, 345}}, {25, {890, 30, 850, 345}}, {49, {890, 8550, 850, 345}}}},
        {"below 25 is taken as missing", 24, 25, 50, 850, 1890, 9445, {}},
        {"negative count", -7, 30, 50, 850, 1890, 11220, {{30, {890, 30, 850, 345}}}},
        {"25 keys, 25 a column: one column of wide keys", 25, 25, 25, 1485, 1665, 9445,
         {{24, {30, 8550, 1485, 345}}}},
        {"60 keys, 30 a column", 60, 30, 60, 850, 1890, 11220,
         {{29, {30, 10325, 850, 345}}, {30, {890, 30, 850, 345}}}},
        {"25 keys, 30 a column: wide keys, no key 29 to take the height from", 25, 30, 25, 1485, 1665, -1,
         {{24, {30, 8550, 1485, 345}}}},
        {"29 keys, 30 a column", 29, 30, 29, 1485, 1665, -1, {}},
        {"30 keys, 30 a column: one full column of wide keys", 30, 30, 30, 1485, 1665, 11220, {}},
        {"300 keys, 25 a column: twelve columns", 300, 25, 300, 850, 30 + 11 * 860 + 850 + 150, 9445,
         {{275, {30 + 11 * 860, 30, 850, 345}}, {299, {30 + 11 * 860, 8550, 850, 345}}}},
        {"300 keys, 30 a column: ten columns", 300, 30, 300, 850, 30 + 9 * 860 + 850 + 150, 11220,
         {{270, {30 + 9 * 860, 30, 850, 345}}}},
        {"beyond the 17th column's start the keys go on down that column", 450, 25, 450, 850,
         30 + 16 * 860 + 850 + 150, 9445,
         {{400, {30 + 16 * 860, 30, 850, 345}},
          {425, {30 + 16 * 860, 30 + 25 * 355, 850, 345}},
          {449, {30 + 16 * 860, 30 + 49 * 355, 850, 345}}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BlfGrid g = layoutBlfGrid(c.totalcount, c.listRows);
        EXPECT_EQ(g.keyCount, c.keys);
        EXPECT_EQ(g.keys.size(), c.keys);
        EXPECT_EQ(g.countDefaulted, c.totalcount < 25);
        EXPECT_EQ(g.keyWidth, c.keyWidth);
        EXPECT_EQ(g.windowWidth, c.windowWidth);
        // An absent height compares as -1, so a page without key listRows - 1 must give no height
        // at all.
        EXPECT_EQ(g.windowHeight.value_or(-1), c.windowHeight);
        for (const auto& [index, rect] : c.probes) {
            ASSERT_LT(index, g.keys.size());
            EXPECT_EQ(g.keys[index], rect) << "key " << index << " at " << g.keys[index].left << ","
                                           << g.keys[index].top;
        }
    }
}

TEST(BlfGrid, AHugeStoredCountStopsAtTheKeyIndexRange)
{
    // The largest 32-bit count is cut to 32767, the top of a signed 16-bit number.
    EXPECT_EQ(layoutBlfGrid(2147483647, 25).keyCount, 32767);
}

} // namespace
