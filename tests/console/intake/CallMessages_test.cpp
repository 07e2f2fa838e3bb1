// Call-state messages: call table, current and held calls, console state,
// status lines, speed button and call bar.
#include "tests/console/intake/IntakeFakes.h"

#include <gtest/gtest.h>

namespace pultora::test {
namespace {

// Feeds call messages written as hex text into the console's intake and checks what each leaves in
// the call table, the current and held references, the call bar, the status labels, the redial
// menu and the statistics file. This helper turns the text into bytes and hands them to the
// dispatcher, and the tests read the results as soon as it returns. What a message does depends on
// earlier state, so a test first seeds ports, calls and settings in a fixture of its own. Some
// tests call Make_Attendant_Status directly, to set a console state without a message.
void ip(IntakeFixture& f, const char* message)
{
    f.in().dispatch.OnBrontalIpTarnel(bytes(message));
}

// Call set-up, reference 148, ports A and B 12, kind 1, a field that begins
// with FF (no digits), call type 11.
const char* kSetup148 =
    "BD 7E 00 19 00 94 00 0C 00 0C 01 FF 19 85 33 22 25 27 28 29 2A 2B 2C 2D 2E 30 31 0B FF";

TEST(CallSetup, NewEntriesTakeTheCallIconsAsLastLoaded)
{
    IntakeFixture f;
    CallIcons icons;
    f.in().hooks.icons = &icons;
    f.port(12, "4711", "Reception", 3);
    // Counted from one, bytes 5 and 6 hold the reference (00 94 is 148), 7 and 8 port A, 9 and 10
    // port B, 11 the kind, 12 to 27 the number or name, and 28 the call type. Byte 4 is the length
    // after itself: 19 hex is 25, of 29 bytes in all.
    ip(f, kSetup148);
    EXPECT_TRUE(f.window.bar.listing(1).at(0).endsWith("#7"));
    // The settings dialog's save loads other icons into the same table.
    icons.Vip_Call = 3;
    // The same reference again: its entry is written anew and must take the icon number from the
    // changed table, so the intake may not keep a copy of the old one.
    ip(f, kSetup148);
    EXPECT_TRUE(f.window.bar.listing(1).at(0).endsWith("#3"));
}

TEST(CallSetup, EmptyNumberFieldTakesThePortsNumberAndName)
{
    IntakeFixture f;
    f.state().OwnNumber = "100";
    f.port(12, "4711", "Reception", 3);
    ip(f, kSetup148);
    const Call_Rec& c = f.state().CallTable.at(148);
    EXPECT_EQ(c.Nummer, "4711");
    EXPECT_EQ(c.Name, "Reception");
    EXPECT_EQ(c.PortNummer, "4711");
    EXPECT_EQ(c.PortName, "Reception");
    // Status is the port's own state as seeded above; it also picks the state text, 3020 + 3 =
    // 3023. State is the call's and becomes 2 with a set-up.
    EXPECT_EQ(c.Status, 3);
    EXPECT_EQ(c.State, 2);
    // type 11 is the VIP icon; the port's state text 3023 (internal busy)
    EXPECT_EQ(f.window.bar.listing(1),
              QList<QByteArray>{"A148 4711 - Reception --> 4711 - Reception - T3023 #7"});
    // The bar's calls count groups from 1, the fake's groups array from 0: listing(1) and
    // groups[0] are the same group.
    EXPECT_EQ(f.window.bar.groups[0].header, "T1000 - 1");
    EXPECT_TRUE(f.window.bar.groups[0].open);
    EXPECT_EQ(f.window.bar.refreshes, 1);
    EXPECT_EQ(f.window.raised, 1); // Sonstiges/Show defaults to 1
    EXPECT_TRUE(f.services().errors.empty());
}

// One set-up message and what it must leave behind. An empty entry skips the look into the call
// table, which is needed where the reference has no slot there; "||||0|0" is a slot that was never
// filled.
struct SetupCase {
    const char* what;
    const char* message;
    const char* entry;   // "number|name|port number|port name|Status|State" of the reference, or ""
    int ref;
    QList<QByteArray> bar;
    const char* error;   // "" for none
};

// Kind 1 packs two digits to a byte and F ends them: 03 01 23 45 6F gives 030123456. Kind 0 is
// text up to FF: 4D 61 79 65 72 gives Mayer, and the number then comes from port A. FF FF stands
// for no port or no reference, while port 80 00 is 32768, one more than a signed 16-bit number
// holds, and fails with an overflow. A message that fails leaves both the table and the bar as
// they were.
TEST(CallSetup, Cases)
{
    // Ports: 12 "4711" Reception (state 4), 17 "220" Kitchen (state 1).
    const SetupCase cases[] = {
        {"digits of the caller, call at port 12",
         "BD 7E 00 19 00 05 FF FF 00 0C 01 03 01 23 45 6F FF FF FF FF FF FF FF FF FF FF FF 00 FF",
         "030123456||4711|Reception|4|2", 5,
         {"A5 030123456 -  --> 4711 - Reception - T3024 #0"}, ""},
        {"a name in the field, number from port A",
         "BD 7E 00 19 00 06 00 11 00 0C 00 4D 61 79 65 72 FF 00 00 00 00 00 00 00 00 00 00 01 FF",
         "220|Mayer|4711|Reception|4|2", 6,
         {"A6 220 - Mayer --> 4711 - Reception - T3024 #1"}, ""},
        {"no digits, port A 17",
         "BD 7E 00 19 00 07 00 11 00 0C 01 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 03 FF",
         "220|Kitchen|4711|Reception|4|2", 7,
         {"A7 220 - Kitchen --> 4711 - Reception - T3024 #6"}, ""},
        {"port B none: no port, no state text, Status kept",
         "BD 7E 00 19 00 08 FF FF FF FF 01 47 11 FF FF FF FF FF FF FF FF FF FF FF FF FF FF 04 FF",
         "4711||||9|2", 8, {"A8 4711 -  #2"}, ""},
        {"reference none: no entry, but call bar and statistics",
         "BD 7E 00 19 FF FF 00 0C 00 0C 01 12 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 0C FF",
         "", 65535, {"A65535 12 - Reception --> 4711 - Reception - T3024 #8"}, ""},
        {"length 24", "BD 7E 00 18 00 05 FF FF 00 0C 01 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00",
         "||||0|0", 5, {},
         "Make_Setup 0:  BD:7E:0:18:0:5:FF:FF:0:C:1:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:0:"},
        {"length 26", "BD 7E 00 1A 00 05 FF FF 00 0C 01 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF 00",
         "||||0|0", 5, {}, "Make_Setup 0:  BD:7E:0:1A:0:5:FF:FF:0:C:1:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:0:FF:0:"},
        {"reference 551", "BD 7E 00 19 02 27 FF FF FF FF 01 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF",
         "", 0, {}, "Make_Setup 9: Subscript out of range BD:7E:0:19:2:27:FF:FF:FF:FF:1:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:0:FF:"},
        {"length byte 25 but the message ends early", "BD 7E 00 19 00 05 FF FF 00 0C 01 12 34",
         "||||0|0", 5, {}, "Make_Setup 5: Invalid procedure call or argument BD:7E:0:19:0:5:FF:FF:0:C:1:12:34:"},
        {"port overflow (80 00)", "BD 7E 00 19 00 05 80 00 00 0C 01 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF",
         "||||0|0", 5, {}, "Make_Setup 6: Overflow BD:7E:0:19:0:5:80:0:0:C:1:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:FF:0:FF:"},
    };
    for (const SetupCase& c : cases) {
        IntakeFixture f;
        f.port(12, "4711", "Reception", 4);
        f.port(17, "220", "Kitchen", 1);
        // Only the case with reference 8 looks at this: without a port B there is no state to
        // copy, so the 9 must survive the set-up.
        f.state().CallTable.at(8).Status = 9;
        ip(f, c.message);
        SCOPED_TRACE(c.what);
        // References 65535 and 551 lie beyond the table, whose last index is 550, so these cases
        // must not reach the lookup.
        if (*c.entry) {
            const Call_Rec& e = f.state().CallTable.at(c.ref);
            EXPECT_EQ(e.Nummer + "|" + e.Name + "|" + e.PortNummer + "|" + e.PortName + "|"
                          + QByteArray::number(e.Status) + "|" + QByteArray::number(e.State),
                      QByteArray(c.entry));
        }
        EXPECT_EQ(f.window.bar.listing(1), c.bar);
        // The whole list is compared, so a second error from the same message would fail the case
        // too.
        if (*c.error)
            EXPECT_EQ(f.errorTexts(), QList<QByteArray>{c.error});
        else
            EXPECT_TRUE(f.services().errors.empty()) << f.errorTexts().join("\n").constData();
    }
}

TEST(CallSetup, SecondReportOfAReferenceReplacesItsEntryAndOwnCallsAreShort)
{
    IntakeFixture f;
    f.port(12, "100", "Console");
    // The called port has the console's own number, so the bar entry leaves out the "-->" part and
    // the state text.
    f.state().OwnNumber = "100";
    // With Show at 0 the window must stay where it is; the default of 1 raises it at a set-up.
    f.services().put("Sonstiges", "Show", "0");
    const char* setup =
        "BD 7E 00 19 00 05 FF FF 00 0C 01 47 11 FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF";
    ip(f, setup);
    // A repeated report must not add a second line: the entry goes by its key, A5, and the header
    // still counts one call.
    ip(f, setup);
    EXPECT_EQ(f.window.bar.listing(1), QList<QByteArray>{"A5 4711 -  #0"});
    EXPECT_EQ(f.window.bar.groups[0].header, "T1000 - 1");
    EXPECT_EQ(f.window.raised, 0);
}

TEST(CallSetup, VipCallerInTheOwnPhoneBook)
{
    // The lookup finds 4711 in both rounds, but only book type 3 turns the icon into the VIP one
    // (7). With type 1 the icon stays that of call type 0.
    for (int book : {3, 1}) {
        IntakeFixture f;
        f.in().hooks.PhoneBookType = [book] { return book; };
        f.in().hooks.Dao_findPhoneNumber = [](const QByteArray& n) { return n == "4711"; };
        ip(f, "BD 7E 00 19 00 05 FF FF FF FF 01 47 11 FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF");
        EXPECT_EQ(f.window.bar.groups[0].entries.at(0).icon, book == 3 ? 7 : 0) << book;
    }
}

TEST(CallSetup, StatisticsLineForAnOfferedCall)
{
    IntakeFixture f;
    f.port(12, "4711", "Reception");
    f.services().put("Sonstiges", "Statistik", "1");
    // a name with a comma and a blank: "Doe, J"
    ip(f, "BD 7E 00 19 00 05 FF FF 00 0C 00 44 6F 65 2C 20 4A FF 00 00 00 00 00 00 00 00 00 05 FF");
    // The comma in the name becomes a blank, giving two blanks in "Doe  J", because a comma would
    // split the field. The number field is empty: the message carries a name and no port A.
    EXPECT_EQ(f.readFile("Statistic.txt"), "5,,Doe  J,4711,17.12.26,09:05:07\r\n");
}

TEST(CallAlert, RingingPartyBecomesTheCurrentCall)
{
    IntakeFixture f;
    f.port(12, "4711", "Reception");
    // Set beforehand so that the check below shows the alert clearing it.
    f.state().TransferPending = true;
    f.services().put("Sonstiges", "Statistik", "1");
    f.state().CallTable.at(3).Nummer = "0301234";
    // The statistics line joins two parties: the held caller's number comes from slot 3, the
    // ringing number 220 from the message (22 0F, where F ends the digits in the middle of a
    // byte).
    f.state().HeldCallRef = 3;
    ip(f, "BD 7E 02 18 00 09 FF FF 00 0C 01 22 0F FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00");
    const Call_Rec& c = f.state().CallTable.at(9);
    EXPECT_EQ(c.Nummer, "220");
    EXPECT_EQ(c.PortNummer, "4711");
    EXPECT_EQ(c.State, 1);
    EXPECT_EQ(f.state().CurrentCallRef, 9);
    EXPECT_FALSE(f.state().TransferPending);
    EXPECT_EQ(f.window.menuCaptions.value("WW0"), "220");
    EXPECT_TRUE(f.window.menuShown.value("WW0"));
    EXPECT_TRUE(f.readFile("Statistic.txt").startsWith("19,0301234,----->,220,"));
}

TEST(CallAlert, NameOnlyNoRedialNoStatistics)
{
    IntakeFixture f;
    f.services().put("Sonstiges", "Statistik", "1");
    // A call is held and statistics are on, so the missing number alone keeps the line from being
    // written.
    f.state().HeldCallRef = 3;
    ip(f, "BD 7E 02 18 00 09 FF FF FF FF 00 4D 61 79 FF FF FF FF FF FF FF FF FF FF FF FF FF 00");
    EXPECT_EQ(f.state().CurrentCallRef, 9);
    EXPECT_EQ(f.state().CallTable.at(9).Name, "May");
    EXPECT_TRUE(f.window.menuCaptions.isEmpty());
    EXPECT_TRUE(f.readFile("Statistic.txt").isEmpty());
}

TEST(CallAlert, NoConnectionLineWithoutAHeldCall)
{
    IntakeFixture f;
    f.services().put("Sonstiges", "Statistik", "1");
    // The number still enters the redial list; only the statistics line needs a held caller to
    // join it to.
    ip(f, "BD 7E 02 18 00 09 FF FF FF FF 01 22 0F FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00");
    EXPECT_EQ(f.window.menuCaptions.value("WW0"), "220");
    EXPECT_TRUE(f.readFile("Statistic.txt").isEmpty());
}

TEST(CallAlert, BadReferenceFailsAfterTheCurrentCallIsSet)
{
    IntakeFixture f;
    ip(f, "BD 7E 02 18 03 00 FF FF FF FF 01 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00");
    // 03 00 is 768, past the last slot 550. The reference is stored before the table is touched,
    // so it stays at 768 although the alert then fails.
    EXPECT_EQ(f.state().CurrentCallRef, 768);
    ASSERT_EQ(f.services().errors.size(), 1u);
    EXPECT_EQ(f.services().errors[0].source, "Make_Alert");
    EXPECT_EQ(f.services().errors[0].text, "9: Subscript out of range");
}

// The eleven alerts carry 00, 10, 20 up to 90 and then 01. The first ten fill WW0 to WW9; the
// eleventh wraps round and replaces 00 in WW0.
TEST(CallAlert, RedialListKeepsTenDifferentNumbers)
{
    IntakeFixture f;
    for (int i = 0; i < 11; ++i) {
        const QByteArray digit = QByteArray::number(i % 10) + QByteArray::number(i / 10);
        // packed digits "d0"/"d1" followed by FF
        ip(f, QByteArray("BD 7E 02 18 00 09 FF FF FF FF 01 " + digit
                         + " FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00").constData());
    }
    // 10 is already in the list at WW1, so this alert must change nothing.
    ip(f, "BD 7E 02 18 00 09 FF FF FF FF 01 10 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00");
    EXPECT_EQ(f.window.menuCaptions.value("WW0"), "01");
    EXPECT_EQ(f.window.menuCaptions.value("WW1"), "10");
    EXPECT_EQ(f.window.menuCaptions.value("WW9"), "90");
    EXPECT_FALSE(f.window.menuShown.value("WW10"));
    // The next place to write is still 1, as the wrap left it; a repeated number that was stored
    // again would have moved it to 2.
    EXPECT_EQ(f.in().callBar.Redial_Pos, 1);
}

TEST(CallConnect, UnknownCallTakesItsPartiesAndPickupNumber)
{
    IntakeFixture f;
    f.port(17, "220", "Kitchen");
    // Port B is FF FF in the message, so the answered port's number has to come from here.
    f.state().PickupNumber = "233";
    // Lit beforehand, so that the zero below proves the connection switched it off.
    f.window.indicators[7] = 1;
    ip(f, "BD 7E 03 11 00 04 00 11 FF FF 00 01 45 6F FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    const Call_Rec& c = f.state().CallTable.at(4);
    EXPECT_EQ(c.Nummer, "220");      // from port A, the field's digits not needed
    EXPECT_EQ(c.Name, "Kitchen");
    EXPECT_EQ(c.PortNummer, "233");
    EXPECT_EQ(c.State, 2);
    // The speed button takes its caption from the entry just filled, so it too shows the pickup
    // number.
    EXPECT_EQ(f.window.speedCaption, "233");
    EXPECT_TRUE(f.window.speedVisible);
    EXPECT_EQ(f.state().CurrentCallRef, 4);
    EXPECT_EQ(f.window.indicators[7], 0);
}

TEST(CallConnect, KnownCallOnlyBecomesCurrent)
{
    IntakeFixture f;
    // A reference into the table, so the checks after the message read the live slot. The number
    // already in it marks the call as known: ports and name in the message are then ignored and
    // State stays 1.
    Call_Rec& c = f.state().CallTable.at(4);
    c.Nummer = "0301234";
    c.State = 1;
    f.window.indicators[7] = 1;
    ip(f, "BD 7E 03 11 00 04 00 11 00 0C 00 00 4D 61 79 FF");
    EXPECT_EQ(c.Nummer, "0301234");
    EXPECT_EQ(c.Name, "");
    EXPECT_EQ(c.State, 1);
    EXPECT_EQ(f.state().CurrentCallRef, 4);
    EXPECT_EQ(f.window.indicators[7], 0);
}

TEST(CallDisconnect, CauseZeroEndsTheReferences)
{
    IntakeFixture f;
    f.state().CurrentCallRef = 5;
    f.state().HeldCallRef = 6;
    f.window.bar.addEntry(1, "A5", "x", 0);
    f.window.bar.addEntry(1, "A6", "y", 0);
    // The last byte is the cause. With 1 the references and the bar entries stay; only 0 ends the
    // call.
    ip(f, "BD 7E 01 03 00 05 01");
    EXPECT_EQ(f.state().CurrentCallRef, 5);
    EXPECT_EQ(f.window.bar.entryCount(1), 2);
    ip(f, "BD 7E 01 03 00 05 00");
    ip(f, "BD 7E 01 03 00 06 00");
    // "None" has two values: -1 for the current call but 65535 for the held one. Code that tests
    // for an absent call must use the right one.
    EXPECT_EQ(f.state().CurrentCallRef, -1);
    EXPECT_EQ(f.state().HeldCallRef, 65535);
    EXPECT_EQ(f.window.bar.entryCount(1), 0);
    EXPECT_EQ(f.window.bar.groups[0].header, "T1000 - 0");
}

TEST(CallChange, SwapsCurrentAndHeldAndRemovesTheNewCurrentsEntry)
{
    IntakeFixture f;
    f.window.bar.addEntry(1, "A5", "x", 0);
    f.window.bar.addEntry(1, "A7", "y", 0);
    // The first reference, 5, becomes the held call and the second, 7, the current one. Only the
    // entry of 7 leaves the waiting group.
    ip(f, "BD 7E 06 05 00 05 00 07 00");
    EXPECT_EQ(f.state().HeldCallRef, 5);
    EXPECT_EQ(f.state().CurrentCallRef, 7);
    EXPECT_EQ(f.window.bar.listing(1), QList<QByteArray>{"A5 x #0"});
    // no range check: the status lines then fail at the next connection report
    ip(f, "BD 7E 06 05 00 05 03 00 00");
    EXPECT_EQ(f.state().CurrentCallRef, 768);
    f.in().Make_Attendant_Status(4);
    EXPECT_EQ(f.errorTexts(), QList<QByteArray>{"Make_Attendant_Status 9: Subscript out of range  4"});
    // The state is stored before the status lines are built, so it holds even though the lines
    // failed.
    EXPECT_EQ(f.state().AttendantState, 4);
}

TEST(HoldAndPark, EntriesInGroupTwo)
{
    IntakeFixture f;
    Call_Rec& held = f.state().CallTable.at(8);
    held.Nummer = "4711";
    held.Name = "Reception";
    held.ParkText = "back soon";
    Call_Rec& current = f.state().CallTable.at(9);
    current.Nummer = "220";
    current.Name = "Kitchen";
    f.state().CurrentCallRef = 9;
    // The hold report carries a position but no call reference: the call comes from this index,
    // whereas the park report takes the current call, 9.
    f.state().HoldCallIndex = 8;
    f.window.speedVisible = true;
    f.window.speedCaption = "233";
    // The position is packed digits, not a binary number: 00 01 2F reads 00012, so 12. The last
    // byte is 1 to enter the call and 0 to remove it.
    ip(f, "BD 7E 0A 04 00 01 2F 01");   // hold position 12
    // The hold entry got its "--> 233" from the visible speed button; with the button hidden the
    // park entry must come without it.
    f.window.speedVisible = false;
    ip(f, "BD 7E 0B 02 03 01");         // park position 3
    EXPECT_EQ(f.window.bar.listing(2),
              (QList<QByteArray>{"P12 4711 Reception  -> back soon --> 233 #10", "P3 220 Kitchen  #9"}));
    // The index is used up by then, so a later hold report cannot pick up call 8 again.
    EXPECT_EQ(f.state().HoldCallIndex, -1);
    EXPECT_TRUE(f.state().Park_Slots[3]);
    EXPECT_EQ(f.window.bar.groups[1].header, "T1001 - 2");
    // Removal goes by position alone: P3 and then P12 leave the bar, in the opposite order to
    // their entry, and the park slot becomes free.
    ip(f, "BD 7E 0B 02 03 00");
    ip(f, "BD 7E 0A 04 00 01 2F 00");
    EXPECT_TRUE(f.window.bar.listing(2).isEmpty());
    EXPECT_FALSE(f.state().Park_Slots[3]);
    EXPECT_EQ(f.window.bar.groups[1].header, "T1001 - 0");
    EXPECT_TRUE(f.services().errors.empty()) << f.errorTexts().join("\n").constData();
}

TEST(HoldAndPark, NoCallNoEntry)
{
    IntakeFixture f;
    // No call is current, so the table access fails before an entry is made, and the error text
    // carries the message bytes.
    ip(f, "BD 7E 0B 02 03 01");
    EXPECT_TRUE(f.window.bar.listing(2).isEmpty());
    EXPECT_EQ(f.errorTexts(), QList<QByteArray>{"Make_Park_MSG 9: Subscript out of range BD:7E:B:2:3:1:"});
}

// The system's number and name are Windows-1252 bytes; the hold text is the
// operator's as typed and shows letter for letter, also where 1252 has none.
TEST(HoldAndPark, TheEntryShowsTheHoldTextLetterForLetter)
{
    // The second text holds letters that 1252 keeps at 8E and 9E, where Latin-1 has control codes;
    // the first has Greek letters that neither set has.
    const struct {
        QString holdText;
        QString shown;
    } cases[] = {
        {QStringLiteral(u"B\u00F3l \u03B8 \u1F08"), QStringLiteral(u"4711 M\u00FCller  -> B\u00F3l \u03B8 \u1F08 --> 2\u00DF3")},
        {QStringLiteral(u"M\u00FCller \u017D\u017E"), QStringLiteral(u"4711 M\u00FCller  -> M\u00FCller \u017D\u017E --> 2\u00DF3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holdText.toStdString());
        IntakeFixture f;
        Call_Rec& held = f.state().CallTable.at(8);
        held.Nummer = "4711";
        held.Name = "M\xFCller";
        held.ParkText = c.holdText;
        f.state().HoldCallIndex = 8;
        f.window.speedVisible = true;
        // The literal is split because a hex escape takes in every hex digit after it: unsplit,
        // the 3 would become part of the escape.
        f.window.speedCaption = "2\xDF" "3";
        ip(f, "BD 7E 0A 04 00 01 2F 01");   // hold position 12
        // Fatal on purpose: the next check reads the first entry of group 2, which must exist.
        ASSERT_EQ(f.window.bar.entryCount(2), 1);
        EXPECT_EQ(f.window.bar.entryText(2, 1), c.shown) << f.window.bar.entryText(2, 1).toStdString();
    }
}

TEST(AttendantAck, StopsTheRequestsAndRestoresThePointer)
{
    // Byte 5 is the code; a message too short to carry it reads as code 0.
    const struct {
        const char* message;
        bool normalPointer;
    } cases[] = {
        {"BD 7E 2E 02 00 00", true},
        {"BD 7E 2E 02 01 00", false},
        {"BD 7E 2E 01 00", true},
        {"BD 7E 2E 01 01", false},
        {"BD 7E 2E 00", true},
        {"BD 7E 2E", true},
    };
    for (const auto& c : cases) {
        IntakeFixture f;
        ip(f, c.message);
        // Code 0 sets the pointer back exactly once; any other code must not touch it at all.
        EXPECT_EQ(f.window.pointer, c.normalPointer ? QList<bool>{false} : QList<bool>{}) << c.message;
        // The requests stop whatever the code is, also when the message has no code byte.
        EXPECT_EQ(f.link.take(), QList<QByteArray>{"stop setup"}) << c.message;
        EXPECT_TRUE(f.services().errors.empty()) << c.message;
    }
}

TEST(AttendantStatus, OwnPortStatesSetTheConsoleState)
{
    IntakeFixture f;
    f.state().OwnNumber = "100";
    Call_Rec& current = f.state().CallTable.at(9);
    current.Nummer = "0301234";
    current.Name = "Mayer";
    current.PortNummer = "4711";
    current.PortName = "Reception";
    current.Status = 2;
    current.State = 2;
    Call_Rec& held = f.state().CallTable.at(1);
    held.Nummer = "220";
    held.Name = "Kitchen";
    f.state().CurrentCallRef = 9;
    // Reference 1 is a real call, not a mark for "none"; its line must show up in the middle
    // label.
    f.state().HeldCallRef = 1;
    f.state().TransferPending = true;
    // own port 0, console state 4 in byte 7
    ip(f, "BD 7E 1F 04 00 00 04 01");
    EXPECT_EQ(f.state().AttendantState, 4);
    // The three lines are the current caller, the held caller and the port the current call is
    // for; the speed button offers that port's number.
    EXPECT_EQ(f.window.labels[0], "0301234 Mayer");
    EXPECT_EQ(f.window.labels[1], "220 Kitchen");
    EXPECT_EQ(f.window.labels[2], "4711 Reception");
    EXPECT_EQ(f.window.speedCaption, "4711");
    EXPECT_TRUE(f.window.speedVisible);
    EXPECT_EQ(f.link.take(), QList<QByteArray>{"paint speed 4711 2"});
    EXPECT_FALSE(f.state().TransferPending);
    EXPECT_EQ(f.state().PortTable.at(0).Status, 0);

    // A different message type sets the state here. State 3 empties all three lines and drops both
    // references, each to its own "none" value.
    ip(f, "BD 7E 09 04 00 00 03 00 00 00"); // offered
    EXPECT_EQ(f.state().AttendantState, 3);
    EXPECT_EQ(f.window.labels, (std::array<QByteArray, 3>{}));
    EXPECT_EQ(f.state().CurrentCallRef, -1);
    EXPECT_EQ(f.state().HeldCallRef, 65535);

    f.window.bar.addEntry(2, "P3", "x", 9);
    f.window.indicators[7] = 1;
    // State 0 is set after an entry has been put in group 2 and indicator 7 has been lit: the
    // button is hidden, the indicator goes out and the group must be open.
    f.in().Make_Attendant_Status(0);
    EXPECT_FALSE(f.window.speedVisible);
    EXPECT_EQ(f.window.indicators[7], 0);
    EXPECT_TRUE(f.window.bar.groups[1].open);
    EXPECT_TRUE(f.services().errors.empty());
}

TEST(AttendantStatus, ConnectedWithoutCurrentCallShowsOnlyTheHeldCall)
{
    IntakeFixture f;
    f.window.labels = {"keep0", "x", "keep2"};
    f.state().CallTable.at(5).Nummer = "220";
    f.state().HeldCallRef = 5;
    f.state().TransferPending = true;
    f.in().Make_Attendant_Status(4);
    // Without a current call the first and third lines are left as they were. The held line is
    // number, blank, name, so an empty name leaves the blank at its end.
    EXPECT_EQ(f.window.labels, (std::array<QByteArray, 3>{"keep0", "220 ", "keep2"}));
    EXPECT_FALSE(f.state().TransferPending);
}

TEST(AttendantStatus, EveryHeldReferenceIsShown)
{
    // References 0 and 1 are calls like any other: their line must not stay empty.
    for (int held : {0, 1, 2, 550}) {
        IntakeFixture f;
        f.state().CallTable.at(held).Nummer = "220";
        f.state().CallTable.at(held).Name = "Kitchen";
        f.state().HeldCallRef = held;
        f.in().Make_Attendant_Status(4);
        EXPECT_EQ(f.window.labels[1], "220 Kitchen") << held;
    }
    IntakeFixture f;
    f.window.labels[1] = "old";
    // With no call held the middle line is emptied, not left with the caller shown before.
    f.in().Make_Attendant_Status(4); // nothing held
    EXPECT_EQ(f.window.labels[1], "");
}

TEST(AttendantStatus, SpeedButtonHiddenForOwnOrCallersNumber)
{
    // The button would be pointless for the console's own number (100), the caller's own (0301234)
    // or no number at all. It starts out visible, so each round proves that it is hidden.
    for (const char* port : {"100", "0301234", ""}) {
        IntakeFixture f;
        f.state().OwnNumber = "100";
        Call_Rec& c = f.state().CallTable.at(9);
        c.Nummer = "0301234";
        c.PortNummer = port;
        c.State = 2;
        f.state().CurrentCallRef = 9;
        f.window.speedVisible = true;
        f.in().Make_Attendant_Status(4);
        EXPECT_FALSE(f.window.speedVisible) << port;
    }
}

} // namespace
} // namespace pultora::test
