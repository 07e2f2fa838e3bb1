/*
 * Runs text lines through ConsoleServerLine::parse in two tables, one of lines it accepts and one
 * of lines it refuses. An accepted line leaves the optional error empty and is compared field by
 * field, while a refused one is judged by its error number alone. Every row gets a fresh error
 * object, so nothing carries over from the row before.
 */
#include "console/server/ConsoleServerLine.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

using Kind = ConsoleServerLine::Kind;

struct Good {
    const char* line;
    Kind kind;
    // Compared for LineState rows only, the 0 in the other rows is not checked.
    int state;
    const char* number;
    const char* destination;
};

TEST(ConsoleServerLine, ReadsTheFourLines)
{
    // In a UE line the number fills eight characters, padded with blanks, and the destination
    // follows directly: "4711    0815" gives 4711 and 0815, and "123456780815" splits after the 8.
    // An unknown or too short prefix is Kind::Other with empty fields, not an error.
    const Good cases[] = {
        {"SI3;4711", Kind::LineState, 3, "4711", ""},
        {"SI0;1", Kind::LineState, 0, "1", ""},
        {"SI80;4711", Kind::LineState, 80, "4711", ""},
        {"SI8;0123456789", Kind::LineState, 8, "0123456789", ""},
        {"UA;4711", Kind::ForwardOff, 0, "4711", ""},
        {"DA;*12#", Kind::DndOff, 0, "*12#", ""},
        {"UE;4711    0815", Kind::ForwardOn, 0, "4711", "0815"},
        {"UE;123456780815", Kind::ForwardOn, 0, "12345678", "0815"},
        {"UE;4711    01234567890123456789", Kind::ForwardOn, 0, "4711", "01234567890123456789"},
        {"UE;4711    0815   ", Kind::ForwardOn, 0, "4711", "0815"},
        {"XX;4711", Kind::Other, 0, "", ""},
        {"", Kind::Other, 0, "", ""},
        {"S", Kind::Other, 0, "", ""},
    };
    for (const Good& c : cases) {
        std::optional<LinkError> error;
        const ConsoleServerLine l = ConsoleServerLine::parse(c.line, &error);
        EXPECT_FALSE(error) << c.line << ": " << (error ? error->text().constData() : "");
        EXPECT_EQ(l.kind, c.kind) << c.line;
        if (c.kind == Kind::LineState)
            EXPECT_EQ(l.state, c.state) << c.line;
        EXPECT_EQ(l.number, QByteArray(c.number)) << c.line;
        EXPECT_EQ(l.destination, QByteArray(c.destination)) << c.line;
    }
}

TEST(ConsoleServerLine, RefusesWhatWouldForwardOrRecordSomethingElse)
{
    // In these rows 5 goes with a missing number, destination or UA separator, 6 with digits that
    // exceed their field, and 13 with a bad state or stray characters. A destination of 20 digits
    // is accepted above, the one of 21 here is not.
    const struct {
        const char* line;
        int error;
    } cases[] = {
        {"SI9;4711", 13},             // no such line state
        {"SI;4711", 13},
        {"SIx;4711", 13},
        {"SI3", 13},                  // no separator: no state either
        {"SI800;4711", 13},
        {"SI3;", 5},
        {"SI3;47a1", 13},
        {"SI3;4711;x", 13},
        {"SI3;4711]\r\n[x", 13},       // would break a key of NetState.idx
        {"SI3;01234567890", 6},       // longer than its 10 characters
        {"UA4711", 5},
        {"UA;", 5},
        {"UA;4711 ", 13},
        {"DA;012345678901", 6},
        {"UE;4711", 5},               // no destination
        {"UE;47 11   0815", 13},
        {"UE;4711    08a5", 13},
        {"UE;4711    012345678901234567890", 6},
        {"UE;        0815", 5},
    };
    for (const auto& c : cases) {
        std::optional<LinkError> error;
        ConsoleServerLine::parse(c.line, &error);
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(error) << c.line;
        EXPECT_EQ(error->number(), c.error) << c.line;
    }
}

} // namespace
} // namespace pultora
