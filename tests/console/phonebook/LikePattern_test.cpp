// The phone book's pattern comparison, case by case.
#include "console/phonebook/DbText.h"
#include "console/phonebook/LikePattern.h"

#include <gtest/gtest.h>

using namespace pultora;

namespace {

// One row of the table below: a pattern, the text it is held against and the expected answer. Both
// strings are Windows-1252 bytes, which Characters1252 widens before the comparison, so an umlaut
// is written as one escaped byte.
struct Case {
    const char* pattern;
    const char* text;
    bool matches;
};

class LikeCases : public ::testing::TestWithParam<Case> {};

TEST_P(LikeCases, MatchesAsTheComparisonDefines)
{
    const Case c = GetParam();
    const auto p = LikePattern::compile(Characters1252(c.pattern));
    // An invalid pattern leaves nothing to dereference, so the case must end here.
    ASSERT_TRUE(p) << c.pattern;
    EXPECT_EQ(p->matches(Characters1252(c.text)), c.matches) << c.pattern << " / " << c.text;
}

// A star may stand for no characters: *e*e* uses up both e's of Meier, and a third e in the
// pattern finds none left. An empty list [] takes up no character, while [!] takes the a of ax. A
// hyphen at either end of a list is itself, not a range.
INSTANTIATE_TEST_SUITE_P(
    Patterns, LikeCases,
    ::testing::Values(
        Case{"Mei*", "Meier", true}, Case{"mei*", "MEIER", true}, Case{"Mei*", "Mei", true},
        Case{"Mei*", "Me", false}, Case{"*", "", true}, Case{"", "", true}, Case{"", "a", false},
        Case{"*er", "Meier", true}, Case{"*e*e*", "Meier", true}, Case{"*e*e*e*", "Meier", false},
        Case{"M?ier", "Maier", true}, Case{"M?ier", "Mier", false}, Case{"0#1", "091", true},
        Case{"0#1", "0a1", false}, Case{"M[ae]ier", "Maier", true}, Case{"M[ae]ier", "Moier", false},
        Case{"M[!ae]ier", "Moier", true}, Case{"M[!ae]ier", "Maier", false}, Case{"[a-c]*", "Berta", true},
        Case{"[a-c]*", "Dora", false}, Case{"[A-C]x", "bx", true}, Case{"[-x]", "-", true}, Case{"[x-]", "-", true},
        Case{"[!]x", "ax", true}, Case{"a[]b", "ab", true}, Case{"[*]", "*", true}, Case{"[*]", "a", false},
        Case{"[[]1", "[1", true}, Case{"a]", "a]", true}, Case{"100%", "100%", true}, Case{"O'Hara*", "o'hara x", true},
        Case{"x'; DROP TABLE Firma; --*", "x'; drop table firma; -- y", true},
        // Umlauts and other 1252 letters fold like ASCII ones.
        Case{"m\xfc*", "M\xdcller", true}, Case{"\xe4rger", "\xc4RGER", true}, Case{"\x9a*", "\x8a", true},
        // A number that only begins with the pattern's number does not match.
        Case{"0891", "08912", false}, Case{"0891", "0891", true}));

TEST(LikePattern, UnclosedListOrBackwardRangeIsAnInvalidPattern)
{
    // The first three never close their list; the last closes it but runs from z down to a.
    for (const char* bad : {"Mei[", "[a-", "[!", "[z-a]"}) {
        QByteArray error;
        EXPECT_FALSE(LikePattern::compile(Characters1252(bad), &error)) << bad;
        EXPECT_EQ(error, "Invalid pattern string") << bad;
    }
}

TEST(LikePattern, LiteralPrefixStopsAtWildcardsAndBeyondAscii)
{
    // The prefix comes back in lower case, and a pattern that opens with a wildcard or a list has
    // an empty one.
    EXPECT_EQ(LiteralPrefix("Meier*"), "meier");
    EXPECT_EQ(LiteralPrefix("Me?er*"), "me");
    EXPECT_EQ(LiteralPrefix("[M]eier*"), "");
    EXPECT_EQ(LiteralPrefix("Müller*"), "m");
    EXPECT_EQ(LiteralPrefix("Dvořák*"), "dvo");
    EXPECT_EQ(LiteralPrefix("*"), "");
    EXPECT_TRUE(HasWildcard("08#1"));
    EXPECT_TRUE(HasWildcard("[0]"));
    // Without an opening bracket, the characters !, - and ] are ordinary text.
    EXPECT_FALSE(HasWildcard("0891!-]"));
}

} // namespace
