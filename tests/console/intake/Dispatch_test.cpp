// The one dispatch of the three links: display texts, the set-up timers, the
// hand-over to the handlers and the messages it drops.
#include "tests/console/intake/IntakeFakes.h"

#include <gtest/gtest.h>

namespace pultora::test {
namespace {

// Hands a message with its marker to the entry point of a link, as that link does.
void deliver(Intake& in, LinkKind link, const QByteArray& withMarker)
{
    // The softphone entry point takes its message without the marker byte, so mid(1) cuts it off:
    // "BD 44" arrives there as "44", and a lone "BD" as an empty message. The other two links get
    // the bytes unchanged.
    switch (link) {
    case LinkKind::IpCti: in.dispatch.OnBrontalIpTarnel(withMarker); break;
    case LinkKind::Serial: in.dispatch.Kuvcts1_MessageReceived(7, withMarker); break;
    case LinkKind::Softphone: in.dispatch.Sonavo_DataReceived(withMarker.mid(1), 0); break;
    }
}

// Labels a link in failure texts; any kind other than IpCti and Serial reads as "softphone".
const char* name(LinkKind link)
{
    return link == LinkKind::IpCti ? "ip" : link == LinkKind::Serial ? "serial" : "softphone";
}

// One message with the display type and the two window lines expected after it, starting from an
// empty display.
struct DisplayCase {
    LinkKind link;
    const char* message;
    int displayType;
    const char* line0;
    const char* line1;
};

// Byte 2 of the message is the line code, and its meaning depends on the link: 07 is the second
// line on serial and softphone but no line on IP, where 03 takes that place. The display type does
// not depend on the link. Codes 00, 01 and 02 give 2, and codes 03, 06 and 07 give 7, even where
// the text itself reaches no line.
TEST(Dispatch, DisplayTextGoesToTheLineItsLinkMaps)
{
    // Text "HALLO" (48 41 4C 4C 4F) with each line code on each link.
    const DisplayCase cases[] = {
        {LinkKind::IpCti, "BD 43 02 00 00 48 41 4C 4C 4F", 2, "HALLO", ""},
        {LinkKind::IpCti, "BD 43 03 00 00 48 41 4C 4C 4F", 7, "", "HALLO"},
        {LinkKind::IpCti, "BD 43 07 00 00 48 41 4C 4C 4F", 7, "", ""},
        {LinkKind::IpCti, "BD 43 01 00 00 48 41 4C 4C 4F", 2, "", "HALLO"},
        {LinkKind::Serial, "BD 43 07 00 00 48 41 4C 4C 4F", 7, "", "HALLO"},
        {LinkKind::Serial, "BD 43 06 00 00 48 41 4C 4C 4F", 7, "HALLO", ""},
        {LinkKind::Serial, "BD 43 02 00 00 48 41 4C 4C 4F", 2, "", ""},
        {LinkKind::Serial, "BD 43 03 00 00 48 41 4C 4C 4F", 7, "", ""},
        {LinkKind::Softphone, "BD 43 07 00 00 48 41 4C 4C 4F", 7, "", "HALLO"},
        {LinkKind::Softphone, "BD 43 00 00 00 48 41 4C 4C 4F", 2, "HALLO", ""},
        {LinkKind::Softphone, "BD 43 02 00 00 48 41 4C 4C 4F", 2, "", ""},
    };
    // A new fixture per case keeps text and display type of one case from satisfying the next.
    for (const DisplayCase& c : cases) {
        IntakeFixture f;
        deliver(f.in(), c.link, bytes(c.message));
        SCOPED_TRACE(std::string(name(c.link)) + " " + c.message);
        EXPECT_EQ(f.in().dispatch.DisplayType, c.displayType);
        EXPECT_EQ(f.window.display[0], QByteArray(c.line0));
        EXPECT_EQ(f.window.display[1], QByteArray(c.line1));
        EXPECT_TRUE(f.services().errors.empty());
    }
}

// Byte 3 is the column. With "ABCDEFGH" on the line, column 3 keeps "ABC" and appends the text,
// and the old "DEFGH" is gone rather than overwritten in part. Column 0C (12) lies past the eight
// characters, so the whole line is kept and the text follows directly, without blanks to fill the
// gap.
TEST(Dispatch, DisplayTextAtAColumnKeepsTheLineBeforeIt)
{
    struct Case {
        const char* message;
        const char* line0;
    } cases[] = {
        {"BD 43 02 03 00 58 59", "ABCXY"},
        {"BD 43 02 0C 00 58 59", "ABCDEFGHXY"},
        {"BD 43 02 00 00 58 59", "XY"},
        // two blanks, 12, a blank, 34, two blanks
        {"BD 43 02 00 00 20 20 31 32 20 33 34 20 20", "12 34"},
        // 25 text bytes at most: bytes 6 to 30
        {"BD 43 02 00 00 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 42 43",
         "AAAAAAAAAAAAAAAAAAAAAAAAB"},
        // a special code of the display becomes its letter (01 -> Ä)
        {"BD 43 02 00 00 01", "\xC4"},
        // a display message without text empties the line from the column on
        {"BD 43 02 02 00", "AB"},
    };
    for (const Case& c : cases) {
        IntakeFixture f;
        // The line is set directly in the window, so the dispatch has to take the text before the
        // column from what the window shows.
        f.window.display[0] = "ABCDEFGH";
        f.in().dispatch.OnBrontalIpTarnel(bytes(c.message));
        EXPECT_EQ(f.window.display[0], QByteArray(c.line0)) << c.message;
    }
}

TEST(Dispatch, ClearDisplayAndClearLine)
{
    IntakeFixture f;
    f.window.display = {"ONE", "TWO"};
    // Line code 07 is the second line on serial, so "ONE" on the first has to survive.
    f.in().dispatch.Kuvcts1_MessageReceived(0, bytes("BD 45 07 00 00"));
    EXPECT_EQ(f.window.display[0], "ONE");
    EXPECT_EQ(f.window.display[1], "");
    f.in().dispatch.Kuvcts1_MessageReceived(0, bytes("BD 45 03 00 00")); // not a line on serial
    EXPECT_EQ(f.window.display[0], "ONE");
    // The same kind of message on IP, where code 02 is the first line.
    f.in().dispatch.OnBrontalIpTarnel(bytes("BD 45 02 00 00"));
    EXPECT_EQ(f.window.display[0], "");
    f.window.display = {"ONE", "TWO"};
    // Message type 44 carries no line code and empties both lines; both are filled again just
    // before, so that each is seen to change.
    f.in().dispatch.Sonavo_DataReceived(bytes("44"), 0);
    EXPECT_EQ(f.window.display[0], "");
    EXPECT_EQ(f.window.display[1], "");
    EXPECT_EQ(f.in().dispatch.DisplayType, 2);
}

// The events are the complete list expected from the log, in order; an empty list means that no
// timer is touched.
struct TimerCase {
    LinkKind link;
    const char* message;
    QList<QByteArray> events;
};

// The links differ in order as well as in kind. At the end of set-up (sub-id 15) IP starts the
// finish timer with 3000 ms before it stops the requests, serial stops first and keeps the
// interval, and the softphone only starts the timer. Serial logs one stop more than the others for
// 2E and also stops for ignored sub-ids, which is why its acknowledgement shows "stop setup"
// twice.
TEST(Dispatch, SetupTimersFollowTheLink)
{
    const QList<QByteArray> stop{"stop setup"};
    const TimerCase cases[] = {
        // end of set-up
        {LinkKind::IpCti, "BD 7E 15 00", {"finish 3000", "stop setup"}},
        {LinkKind::Serial, "BD 7E 15 00", {"stop setup", "finish"}},
        {LinkKind::Softphone, "BD 7E 15 00", {"finish"}},
        // set-up acknowledgement
        {LinkKind::IpCti, "BD 7E 2E 02 00 00", stop},
        {LinkKind::Serial, "BD 7E 2E 02 00 00", {"stop setup", "stop setup"}},
        {LinkKind::Softphone, "BD 7E 2E 02 00 00", stop},
        // ignored sub-ids: only the serial link stops the requests
        {LinkKind::IpCti, "BD 7E 0C 00", {}},
        {LinkKind::Serial, "BD 7E 0C 00", stop},
        {LinkKind::Softphone, "BD 7E 18 00", {}},
        {LinkKind::Serial, "BD 7E 30 00", stop},
        {LinkKind::IpCti, "BD 7E 04 00", {}},
        {LinkKind::Softphone, "BD 7E 12 00", {}},
        // other types never touch the timers
        {LinkKind::Serial, "BD 40 12", {}},
    };
    for (const TimerCase& c : cases) {
        IntakeFixture f;
        deliver(f.in(), c.link, bytes(c.message));
        // Comparing the whole list also catches an additional or reordered timer call.
        EXPECT_EQ(f.link.take(), c.events) << name(c.link) << " " << c.message;
        EXPECT_TRUE(f.services().errors.empty()) << c.message;
    }
}

// Only the first event is fixed here: the stop has to come before whatever else sub-id 0D sets
// off.
TEST(Dispatch, FeatureDataStopsTheSetupRequestsOnEveryLink)
{
    for (LinkKind link : {LinkKind::IpCti, LinkKind::Serial, LinkKind::Softphone}) {
        IntakeFixture f;
        deliver(f.in(), link, bytes("BD 7E 0D 00"));
        const QList<QByteArray> events = f.link.take();
        // Ends the test on an empty log, since first() needs at least one element.
        ASSERT_FALSE(events.isEmpty()) << name(link);
        EXPECT_EQ(events.first(), "stop setup") << name(link);
    }
}

// A message too short for its type gives one record under the name of the link's handler, with
// error 5 and the bytes received. Each byte is written in hex without a leading zero and followed
// by a colon, so 43 07 00 becomes "43:7:0:". The softphone record begins with "BD:" although the
// message was delivered without the marker.
TEST(Dispatch, ShortMessageIsDroppedWithTheLinksRecord)
{
    struct Case {
        LinkKind link;
        const char* message;
        const char* record; // empty: none
    } cases[] = {
        {LinkKind::Serial, "BD", "OnCTSMessage 5: Invalid procedure call or argument BD:"},
        {LinkKind::Softphone, "BD", "OnDatagram 5: Invalid procedure call or argument BD:"},
        {LinkKind::IpCti, "BD", "OnBrontalIpTarnel 5: Invalid procedure call or argument BD:"},
        {LinkKind::Serial, "BD 7E", "OnCTSMessage 5: Invalid procedure call or argument BD:7E:"},
        {LinkKind::Serial, "BD 43 07 00", "OnCTSMessage 5: Invalid procedure call or argument BD:43:7:0:"},
        {LinkKind::Softphone, "BD 45 00", "OnDatagram 5: Invalid procedure call or argument BD:45:0:"},
        // received-info message without its bytes: the handler lets the error through
        {LinkKind::IpCti, "BD 7E 11", "OnBrontalIpTarnel 5: Invalid procedure call or argument BD:7E:11:"},
        // a key message is ignored, short or not
        {LinkKind::Serial, "BD 40", ""},
    };
    for (const Case& c : cases) {
        IntakeFixture f;
        // Known texts on both lines make it visible if a dropped message still changes the
        // display.
        f.window.display = {"ONE", "TWO"};
        deliver(f.in(), c.link, bytes(c.message));
        const QList<QByteArray> errors = f.errorTexts();
        // An empty record string means that no error may be recorded at all.
        if (*c.record)
            EXPECT_EQ(errors, QList<QByteArray>{c.record}) << c.message;
        else
            EXPECT_TRUE(errors.isEmpty()) << c.message;
        EXPECT_EQ(f.window.display[0], "ONE") << c.message;
        // the next message is handled normally
        deliver(f.in(), c.link, bytes("BD 44"));
        // The clear message works on the same fixture, so the error before it left the dispatch
        // usable.
        EXPECT_EQ(f.window.display[0], "") << c.message;
    }
}

// The number in the trace line tells the links apart: 1 for serial, 4 for softphone. The softphone
// line shows "BD 44" although only "44" was handed over. The IP message sent while tracing is on
// adds no line.
TEST(Dispatch, SerialAndSoftphoneTraceWhatTheyReceive)
{
    IntakeFixture f;
    f.services().traceActive = true;
    f.in().dispatch.Kuvcts1_MessageReceived(0, bytes("BD 44"));
    f.in().dispatch.Sonavo_DataReceived(bytes("44"), 0);
    f.in().dispatch.OnBrontalIpTarnel(bytes("BD 44"));
    EXPECT_EQ(f.services().trace, (QList<QByteArray>{" Kuv RX 1: BD 44", " Kuv RX 4: BD 44"}));
    f.services().trace.clear();
    // With tracing off and the list emptied, the same serial message must leave it empty.
    f.services().traceActive = false;
    f.in().dispatch.Kuvcts1_MessageReceived(0, bytes("BD 44"));
    EXPECT_TRUE(f.services().trace.isEmpty());
}

// OnLinkMessage expects the bytes in the form of the link's own entry point: the softphone message
// comes without the marker, the other two with it. The line codes again follow the link, so 07, 06
// and 03 reach the second, first and second line.
TEST(Dispatch, LinkHostShapeReachesTheSameEntryPoints)
{
    IntakeFixture f;
    f.in().dispatch.OnLinkMessage(LinkKind::Softphone, bytes("43 07 00 00 41"));
    EXPECT_EQ(f.window.display[1], "A");
    f.in().dispatch.OnLinkMessage(LinkKind::Serial, bytes("BD 43 06 00 00 42"));
    EXPECT_EQ(f.window.display[0], "B");
    f.in().dispatch.OnLinkMessage(LinkKind::IpCti, bytes("BD 43 03 00 00 43"));
    EXPECT_EQ(f.window.display[1], "C");
}

// One call is followed across all three links on a single fixture. The steps build on each other:
// the port index 12 (00 0C) and call reference 5 (00 05) recur in later messages, so the order
// must stay.
TEST(Dispatch, AttendantFunctionsReachTheirHandlers)
{
    IntakeFixture f;
    f.port(12, "4712", "Office");
    // port list, line state, call set-up, connection, release
    f.in().dispatch.OnBrontalIpTarnel(bytes("BD 7E 0E 18 00 0C 01 47 12 FF FF 4F 66 66 69 63 65 FF"));
    EXPECT_EQ(f.state().PortTable.at(12).Name, "Office");
    EXPECT_TRUE(f.state().PortTableReceived);
    // Index 00 0C is port 12 and the following 00 03 is its new state.
    f.in().dispatch.OnBrontalIpTarnel(bytes("BD 7E 1F 04 00 0C 00 03"));
    EXPECT_EQ(f.state().PortTable.at(12).Status, 3);
    // Call 5 is set up and has to appear as the one entry of call bar group 1.
    f.in().dispatch.Kuvcts1_MessageReceived(
        0, bytes("BD 7E 00 19 00 05 00 0C 00 0C 01 12 34 FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF"));
    EXPECT_EQ(f.window.bar.listing(1).size(), 1);
    // The connection message makes call 5 the current one, though it arrives on another link than
    // the set-up; the links share one state.
    f.in().dispatch.Sonavo_DataReceived(bytes("7E 03 10 00 05 00 0C 00 0C 00 01"), 0);
    EXPECT_EQ(f.state().CurrentCallRef, 5);
    // Releasing call 5 sets the current reference back to -1 and takes the entry out of the call
    // bar.
    f.in().dispatch.OnBrontalIpTarnel(bytes("BD 7E 01 03 00 05 00"));
    EXPECT_EQ(f.state().CurrentCallRef, -1);
    EXPECT_TRUE(f.window.bar.listing(1).isEmpty());
    EXPECT_TRUE(f.services().errors.empty()) << f.errorTexts().join("\n").constData();
}

} // namespace
} // namespace pultora::test
