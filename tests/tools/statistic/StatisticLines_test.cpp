/*
 * Runs fixed lines of text through the parsing helpers: one line into a tab-separated list row, a
 * whole text into its lines, and a line into one numbered field. Nothing here opens a window or a
 * file.
 */
#include "tools/statistic/StatisticLines.h"
#include "tools/statistic/frm_Statistic.h"

#include <gtest/gtest.h>

using namespace pultora::statistic;

TEST(StatisticLines, TheFirstSixFieldsBecomeTheRow)
{
    // A row has six fields and so five tabs, however many the line holds: "3,0301234567" gains
    // four tabs at its end, and the 7 and 8 of the eight-field line are dropped.
    const struct { QByteArray line; bool shown; QByteArray row; } cases[] = {
        {"1,0301234567,Miller  Ltd,21,24.05.24,09:15:02", true, "1\t0301234567\tMiller  Ltd\t21\t24.05.24\t09:15:02"},
        {"19,21,----->,35,24.05.24,09:16:40", true, "19\t21\t----->\t35\t24.05.24\t09:16:40"},
        {"3,0301234567", true, "3\t0301234567\t\t\t\t"},
        {"1,2,3,4,5,6,7,8", true, "1\t2\t3\t4\t5\t6"},
        {",,,,,", true, "\t\t\t\t\t"},
        {"   ", false, ""},
        {"", false, ""},
        {" x ", true, " x \t\t\t\t\t"},
    };
    for (const auto& c : cases) {
        QByteArray row;
        EXPECT_EQ(StatisticRow(c.line, &row), c.shown) << c.line.constData();
        // For a refused line only the return value counts, not what the row holds.
        if (c.shown) {
            EXPECT_EQ(row, c.row) << c.line.constData();
        }
    }
}

TEST(StatisticLines, LinesEndInCrLfLfOrCr)
{
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), QList<QByteArray>({"a", "b", "c", "d"}));
    // An empty line between two others is kept, but the line end after b starts no further line.
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), QList<QByteArray>({"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").isEmpty());
}

TEST(StatisticLines, GetPieceCountsFromOne)
{
    EXPECT_EQ(frm_Statistic::GET_PIECE("a,b,,d", ",", 1), "a");
    EXPECT_EQ(frm_Statistic::GET_PIECE("a,b,,d", ",", 3), "");
    EXPECT_EQ(frm_Statistic::GET_PIECE("a,b,,d", ",", 4), "d");
    EXPECT_EQ(frm_Statistic::GET_PIECE("a,b,,d", ",", 5), "");
}
