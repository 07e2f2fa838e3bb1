/*
 * Pins the support request text byte for byte. serialFacts gives one complete set of facts, which
 * the tests hand to Make_SupportText, unchanged or with a single change applied, along with a mode
 * that picks the line break. Mode 1 gives real CR LF and the other modes tried give the escaped
 * %0D%0A, while the wording stays the same.
 */
#include "console/service/SupportText.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

// Returned by value, so a case can change its own copy without touching the next one.
SupportFacts serialFacts()
{
    SupportFacts f;
    f.appName = "Pultora 2.0";
    f.version = {3, 1, 12, QByteArray()};
    f.systemText = "V4.2 R17";
    f.ownPortIndex = 12;
    f.ownNumber = "200";
    f.interfaceType = 0;
    // Interface type 0 has no softphone part, so this text must not turn up in the output; in the
    // cases below type 7 adds it.
    f.softphoneText = "not read";
    f.displayType = 2;
    f.windowsVersion = "Debian GNU/Linux 12 (bookworm)";
    return f;
}

TEST(SupportText, MailFormHasTwelveLinesWithCrLf)
{
    EXPECT_EQ(Make_SupportText(serialFacts(), 1),
              "Support request for: Pultora 2.0\r\n\r\n"
              "----------------------Support Information---------------------------------------\r\n"
              "Software Version: 3.1.12\r\n"
              "Used System Software: V4.2 R17\r\n"
              "Used VPL Port and Number: 12/200\r\n"
              "Used Interface: 0\r\n"
              "Used Display: 2\r\n"
              "Used Windows: Debian GNU/Linux 12 (bookworm)\r\n"
              "-------------------------------------------------------------------------------\r\n\r\n"
              "Please enter your name:\r\n"
              "Please enter your adress:\r\n\r\n"
              "Please describe the problem.\r\n\r\n");
}

TEST(SupportText, EveryOtherModeBreaksLinesWithTheEscapedText)
{
    const QByteArray expected =
        "Support request for: Pultora 2.0%0D%0A%0D%0A"
        "----------------------Support Information---------------------------------------%0D%0A"
        "Software Version: 3.1.12%0D%0A"
        "Used System Software: V4.2 R17%0D%0A"
        "Used VPL Port and Number: 12/200%0D%0A"
        "Used Interface: 0%0D%0A"
        "Used Display: 2%0D%0A"
        "Used Windows: Debian GNU/Linux 12 (bookworm)%0D%0A"
        "-------------------------------------------------------------------------------%0D%0A%0D%0A"
        "Please enter your name:%0D%0A"
        "Please enter your adress:%0D%0A%0D%0A"
        "Please describe the problem.%0D%0A%0D%0A";
    // Values on both sides of 1, a negative one included, so the choice has to be "is it 1" and
    // not a range.
    for (int16_t mode : {2, 0, -1, 3})
        EXPECT_EQ(Make_SupportText(serialFacts(), mode), expected) << mode;
}

// The values that change a line, and the line they give.
TEST(SupportText, LinesFollowTheLinkAndTheConsoleState)
{
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas in the table convert to it only as long as they
        // capture nothing.
        void (*change)(SupportFacts&);
        QByteArray line;
    };
    const Case cases[] = {
        {"softphone", [](SupportFacts& f) { f.interfaceType = 7; f.softphoneText = "2.4 USB"; },
         "Used Interface: 7 - Quorvel:2.4 USB\r\n"},
        {"softphone without text", [](SupportFacts& f) { f.interfaceType = 7; f.softphoneText.clear(); },
         "Used Interface: 7 - Quorvel:\r\n"},
        {"IP link ignores the softphone", [](SupportFacts& f) { f.interfaceType = 6; },
         "Used Interface: 6\r\n"},
        {"sixth serial port", [](SupportFacts& f) { f.interfaceType = 5; }, "Used Interface: 5\r\n"},
        {"display beyond line two", [](SupportFacts& f) { f.displayType = 7; }, "Used Display: 7\r\n"},
        {"no system text yet", [](SupportFacts& f) { f.systemText.clear(); }, "Used System Software: \r\n"},
        {"minor number 0", [](SupportFacts& f) { f.version = {2, 0, 0, QByteArray()}; },
         "Software Version: 2.0.0\r\n"},
        {"no own number", [](SupportFacts& f) { f.ownPortIndex = 0; f.ownNumber.clear(); },
         "Used VPL Port and Number: 0/\r\n"},
        {"no Windows name", [](SupportFacts& f) { f.windowsVersion.clear(); }, "Used Windows: \r\n"},
    };
    for (const Case& c : cases) {
        SupportFacts f = serialFacts();
        c.change(f);
        const QByteArray text = Make_SupportText(f, 1);
        // The leading line feed ties the match to the start of a line and the CR LF in c.line to
        // its end. With type 6, a softphone text left after the number would therefore fail the
        // match.
        EXPECT_TRUE(text.contains("\n" + c.line)) << c.name << "\n" << text.toStdString();
        // An emptied value must leave its label and line in place, so the number of line breaks
        // stays that of the unchanged facts.
        EXPECT_EQ(text.count("\r\n"), Make_SupportText(serialFacts(), 1).count("\r\n")) << c.name;
    }
}

} // namespace
} // namespace pultora
