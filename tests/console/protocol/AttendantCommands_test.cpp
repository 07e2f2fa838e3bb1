/*
 * Checks which bytes each attendant command puts on the link, and when it beeps, stays silent or
 * records an error instead. The parameterised test sets the console state and one FeatureCodes
 * entry, runs one command, then compares the recorded events and the entry. The single tests cover
 * what needs more setup: error records, the hold text dialog, the port table and the reloading of
 * codes. Sent bytes, beeps and dialogs are recorded in one list, so comparing it also checks their
 * order.
 */
#include "console/protocol/AttendantCommands.h"
#include "tests/console/protocol/LinkFakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace pultora {
namespace {

using List = QList<QByteArray>;

// One command run on a fresh console: state, one table entry, expected events
// and the entry afterwards.
struct CommandCase {
    // Becomes the last part of the test name, so it must be unique and made of letters, digits or
    // underscores only.
    const char* name;
    std::function<void(AttendantCommands&)> run;
    FeatureKey key;
    QByteArray entry;
    // The cases use 0, 3 and 4, which their names call idle, offered and connected.
    int16_t attendantState;
    // kNone means that no call is held; 0 is a different case, as the two toggle cases with kNone
    // and 0 show.
    int32_t heldCallRef;
    List expected;
    // Differs from entry where the command replaced an unusable code by its default and wrote that
    // back into the table.
    QByteArray entryAfter;
};

class CommandBytes : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandBytes, SendsExactlyTheseBytes)
{
    const CommandCase& c = GetParam();
    test::LinkFixture f;
    // Set directly in the table, so no settings are read and the entry is exactly the text of the
    // case.
    f.comm.FeatureCodes[c.key] = c.entry;
    f.comm.state.AttendantState = c.attendantState;
    f.comm.state.HeldCallRef = c.heldCallRef;
    c.run(f.comm.commands);
    EXPECT_EQ(f.take(), c.expected);
    EXPECT_EQ(f.comm.FeatureCodes[c.key], c.entryAfter);
    // Holds for the refused cases too: a beep for a wrong state or a missing code is not an error
    // and leaves no record.
    EXPECT_TRUE(f.services.errors.empty());
}

// The lambda keeps its own copy of ref, because it runs long after answer() has returned.
auto answer(int ref) { return [ref](AttendantCommands& c) { c.Sende_Annehmen(ref); }; }
const auto trennen = [](AttendantCommands& c) { c.Sende_Trennen(); };
const auto rueckfrage = [](AttendantCommands& c) { c.Sende_Rueckfrage(); };
const auto makeln = [](AttendantCommands& c) { c.Sende_Makeln(); };
const auto halten = [](AttendantCommands& c) { c.Sende_Halten(); };
const auto charge = [](AttendantCommands& c) { c.Sende_Charge_Req(); };
const auto giveLine = [](AttendantCommands& c) { c.Sende_Give_Line(); };
const auto transfer = [](AttendantCommands& c) { c.Sende_Transfer(); };
const auto ret = [](AttendantCommands& c) { c.Sende_Return(); };
// Only the pointer is captured, so code must outlive the case table; the string literals passed
// below do.
auto attCmd(const char* code) { return [code](AttendantCommands& c) { c.Sende_Att_Cmd(code); }; }
const auto attEnd = [](AttendantCommands& c) { c.Sende_Att_End(); };
// FF FF as an unsigned two-byte number, the same bytes that reference -1 is sent as.
constexpr int32_t kNone = 65535;

// The entry is sent as the byte after 7E, and a call reference follows high byte first: 300 = 1 *
// 256 + 44 gives 01 2C, 550 gives 02 26. Unusable entries are handled per command. Answer turns
// empty, negative and non-numeric text into 0 but accepts 0 itself, while release and transfer
// replace 0 by 1 and 11. Toggle and give line have no default: empty or 255 only beeps, whereas
// return sends 255 as FF. A wrong state is silent for release, consultation, transfer and return,
// but beeps for hold.
const CommandCase kCases[] = {
    {"AnswerWithEntry", answer(300), K40_FEAT_CALL_ANSWER, "2", 0, kNone, {"7E 02 02 01 2C"}, "2"},
    {"AnswerEmptyEntryDefaults", answer(5), K40_FEAT_CALL_ANSWER, "", 3, kNone, {"7E 00 02 00 05"}, "0"},
    {"AnswerNegativeEntryDefaults", answer(5), K40_FEAT_CALL_ANSWER, "-1", 3, kNone, {"7E 00 02 00 05"}, "0"},
    {"AnswerZeroStays", answer(550), K40_FEAT_CALL_ANSWER, "0", 3, kNone, {"7E 00 02 02 26"}, "0"},
    {"AnswerNoneReference", answer(-1), K40_FEAT_CALL_ANSWER, "0", 3, kNone, {"7E 00 02 FF FF"}, "0"},
    {"AnswerWordEntry", answer(1), K40_FEAT_CALL_ANSWER, "abc", 3, kNone, {"7E 00 02 00 01"}, "0"},
    {"ReleaseConnected", trennen, K41_FEAT_FEAT_DISC, "1", 4, kNone, {"7E 01 00"}, "1"},
    {"ReleaseZeroDefaults", trennen, K41_FEAT_FEAT_DISC, "0", 0, kNone, {"7E 01 00"}, "1"},
    {"ReleaseWhileOffered", trennen, K41_FEAT_FEAT_DISC, "1", 3, kNone, {}, "1"},
    {"ConsultationConnected", rueckfrage, K42_FEAT_CONSULTATION, "", 4, kNone, {"7E 02 00"}, "2"},
    {"ConsultationIdle", rueckfrage, K42_FEAT_CONSULTATION, "", 0, kNone, {}, ""},
    {"ConsultationOffered", rueckfrage, K42_FEAT_CONSULTATION, "", 3, kNone, {}, ""},
    {"ToggleNothingHeld", makeln, K43_FEAT_TOGGLE, "3", 4, kNone, {}, "3"},
    {"ToggleHeldZero", makeln, K43_FEAT_TOGGLE, "3", 4, 0, {"beep"}, "3"},
    {"ToggleEntry255", makeln, K43_FEAT_TOGGLE, "255", 4, 5, {"beep"}, "255"},
    {"ToggleEmptyEntry", makeln, K43_FEAT_TOGGLE, "", 4, 5, {"beep"}, ""},
    {"ToggleHeldFive", makeln, K43_FEAT_TOGGLE, "3", 4, 5, {"7E 03 02 00 05"}, "3"},
    {"HoldConnected", halten, K44_FEAT_CFEAT_HOLD_ON, "", 4, kNone, {"7E 04 00"}, "4"},
    {"HoldWhileHolding", halten, K44_FEAT_CFEAT_HOLD_ON, "4", 4, 7, {"beep"}, "4"},
    {"HoldWhileOffered", halten, K44_FEAT_CFEAT_HOLD_ON, "4", 3, kNone, {"beep"}, "4"},
    {"ChargeEmptyEntry", charge, K48_FEAT_XCONT_CHARGE_REQ, "", 0, kNone, {"7E 08 00 00 00"}, "8"},
    {"GiveLine", giveLine, K49_FEAT_XCONT_GIVE_LINE, "9", 0, kNone, {"7E 09 00 00"}, "9"},
    {"GiveLine255", giveLine, K49_FEAT_XCONT_GIVE_LINE, "255", 0, kNone, {"beep"}, "255"},
    {"GiveLineEmpty", giveLine, K49_FEAT_XCONT_GIVE_LINE, "", 0, kNone, {"beep"}, ""},
    {"TransferEmptyEntry", transfer, K51_FEAT_XCONT_TRANSFER, "", 4, kNone, {"7E 0B 00"}, "11"},
    {"TransferZeroEntry", transfer, K51_FEAT_XCONT_TRANSFER, "0", 3, kNone, {"7E 0B 00"}, "11"},
    {"TransferIdle", transfer, K51_FEAT_XCONT_TRANSFER, "", 0, kNone, {}, ""},
    {"Return", ret, K52_FEAT_FEAT_XCONT_RETURN, "", 4, 5, {"7E 0C 02 FF FF"}, "12"},
    {"Return255IsSent", ret, K52_FEAT_FEAT_XCONT_RETURN, "255", 4, 5, {"7E FF 02 FF FF"}, "255"},
    {"ReturnIdle", ret, K52_FEAT_FEAT_XCONT_RETURN, "", 0, kNone, {}, ""},
    {"GenericEmpty", attCmd(""), K50_FEAT_XCONT_RECVD_INFO_READ, "", 0, kNone, {"beep"}, ""},
    {"GenericFifty", attCmd("50"), K50_FEAT_XCONT_RECVD_INFO_READ, "", 0, kNone, {"7E 32 00"}, ""},
    {"GenericNoNumber", attCmd("x"), K50_FEAT_XCONT_RECVD_INFO_READ, "", 0, kNone, {"7E 00 00"}, ""},
    {"AttendantEnd", attEnd, K40_FEAT_CALL_ANSWER, "", 0, kNone, {"7E 06 01"}, ""},
};

// Names the tests after the cases, so a failure reads SendsExactlyTheseBytes/ToggleHeldFive
// instead of showing an index.
INSTANTIATE_TEST_SUITE_P(Commands, CommandBytes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A code has to fit into one byte, so 255 is the limit and 256 the smallest value refused. The
// three commands cover two table entries and a code passed as an argument.
TEST(AttendantCommands, EntryAboveAByteIsRefusedWithAnErrorRecord)
{
    test::LinkFixture f;
    // State 4 and the held call 5 let transfer and toggle get past their own state checks;
    // otherwise they would end early and never look at the code.
    f.comm.state.AttendantState = 4;
    f.comm.FeatureCodes[K51_FEAT_XCONT_TRANSFER] = "300";
    f.comm.FeatureCodes[K43_FEAT_TOGGLE] = "256";
    f.comm.state.HeldCallRef = 5;
    f.comm.commands.Sende_Transfer();
    f.comm.commands.Sende_Makeln();
    f.comm.commands.Sende_Att_Cmd("1000");
    // Refused as every other refused command is: with a beep, nothing sent.
    EXPECT_EQ(f.take(), (List{"beep", "beep", "beep"}));
    // ASSERT and not EXPECT, since the lines below index the list.
    ASSERT_EQ(f.services.errors.size(), 3u);
    EXPECT_EQ(f.services.errors[0].text, "6: Overflow");
    EXPECT_EQ(f.services.errors[0].source, "Sende_Transfer");
    // For a table entry the detail names the setting and its value; for Sende_Att_Cmd, which has
    // no entry, it is the bare code.
    EXPECT_EQ(f.services.errors[0].detail, "51_FEAT_XCONT_TRANSFER=300");
    EXPECT_EQ(f.services.errors[1].source, "Sende_Makeln");
    EXPECT_EQ(f.services.errors[2].source, "Sende_Att_Cmd");
    EXPECT_EQ(f.services.errors[2].detail, "1000");
}

TEST(AttendantCommands, HoldRemembersTheCallAndAsksForAHoldText)
{
    test::LinkFixture f;
    // Turns the question on; HoldWithoutACurrentCallStillSendsTheHold leaves the setting out and
    // sees no dialog.
    f.services.put("Sonstiges", "HoldText", "1");
    f.comm.state.AttendantState = 4;
    f.comm.state.CurrentCallRef = 12;
    f.comm.state.CallTable.at(12).ParkText = "earlier";
    f.services.inputAnswers = {"back at 3"};
    f.comm.commands.Sende_Halten();
    // The question comes before the send, so the hold goes out only after the dialog has closed.
    EXPECT_EQ(f.take(), (List{"input T3056", "7E 04 00"}));
    EXPECT_EQ(f.comm.state.HoldCallIndex, 12);
    EXPECT_EQ(f.comm.state.CallTable.at(12).ParkText, "back at 3");
    ASSERT_EQ(f.services.inputs.size(), 1u);
    const InputRequest& r = f.services.inputs[0];
    EXPECT_EQ(r.title, "Pultora 2.0");
    // The text stored for the call earlier is offered as the default and is then overwritten by
    // the answer.
    EXPECT_EQ(r.defaultTextTyped, QStringLiteral("earlier"));
    EXPECT_EQ(r.caption1, "T1024");
    EXPECT_EQ(r.caption2, "T1025");
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.maxLength, 0);
}

// The hold text only goes to the call bar: the question proposes the earlier
// text and keeps the answer as typed, letters Windows-1252 has not included.
TEST(AttendantCommands, TheHoldTextKeepsEveryTypedLetter)
{
    test::LinkFixture f;
    f.services.put("Sonstiges", "HoldText", "1");
    f.comm.state.AttendantState = 4;
    f.comm.state.CurrentCallRef = 12;
    f.comm.state.CallTable.at(12).ParkText = QStringLiteral(u"B\u00F3l \u03B8 \u1F08");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // \xB3d would be read as one escape.
    f.services.inputAnswers = {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xCE\xB8"}; // Łódź θ, typed (UTF-8)
    f.comm.commands.Sende_Halten();
    EXPECT_EQ(f.take(), (List{"input T3056", "7E 04 00"}));
    ASSERT_EQ(f.services.inputs.size(), 1u);
    EXPECT_EQ(f.services.inputs[0].defaultTextTyped, QStringLiteral(u"B\u00F3l \u03B8 \u1F08"));
    EXPECT_EQ(f.comm.state.CallTable.at(12).ParkText, QStringLiteral(u"\u0141\u00F3d\u017A \u03B8"));
}

TEST(AttendantCommands, HoldTextGoesToTheCallCurrentWhenTheDialogCloses)
{
    // A report during the dialog makes another call current; the built message stays.
    struct SwitchingServices : test::FakeServices {
        using FakeLinkServices::FakeLinkServices;
        // Filled in after the construction of Comm, which itself needs the services first; it must
        // be set before the dialog is shown.
        ConsoleState* state = nullptr;
        QByteArray Show_Input(const InputRequest& r) override
        {
            // Switches the current call from 12 to 20 before the answer is returned, as a report
            // arriving during the dialog would.
            state->CurrentCallRef = 20;
            return FakeLinkServices::Show_Input(r);
        }
    };
    test::EventLog log;
    SwitchingServices services(log);
    services.put("Sonstiges", "HoldText", "1");
    services.inputAnswers = {"text"};
    test::RecordingSoftphone phone(log);
    Comm comm(services);
    services.state = &comm.state;
    comm.ports.Sonavo = &phone;
    comm.state.InterfaceType = 7;
    comm.state.AttendantState = 4;
    comm.state.CurrentCallRef = 12;
    comm.commands.Sende_Halten();
    EXPECT_EQ(log.events, (List{"input T3056", "7E 04 00"}));
    // The text goes to call 20, looked up after the dialog, while HoldCallIndex was taken before
    // it and still names 12.
    EXPECT_EQ(comm.state.CallTable.at(20).ParkText, "text");
    EXPECT_EQ(comm.state.CallTable.at(12).ParkText, "");
    EXPECT_EQ(comm.state.HoldCallIndex, 12);
}

// With -1 there is no call to remember, yet the message is the same as for a current call, and
// HoldCallIndex takes over the -1.
TEST(AttendantCommands, HoldWithoutACurrentCallStillSendsTheHold)
{
    test::LinkFixture f;
    f.comm.state.AttendantState = 4;
    f.comm.state.CurrentCallRef = -1;
    f.comm.commands.Sende_Halten();
    EXPECT_EQ(f.take(), (List{"7E 04 00"}));
    EXPECT_EQ(f.comm.state.HoldCallIndex, -1);
}

TEST(AttendantCommands, UpdateRequestEmptiesThePortTableAndShowsText1030First)
{
    test::LinkFixture f;
    f.comm.state.PortTable.at(3) = {"21", "Reception", 0, 1, 4};
    f.comm.commands.Sende_Update_Req();
    EXPECT_EQ(f.take(), (List{"7E 07 07 00"}));
    EXPECT_EQ(f.view.status, (List{"T1030"}));
    EXPECT_TRUE(f.comm.state.PortTable.at(3).Nummer.isEmpty());
    // Emptying removes the number but leaves the status at 4, so an emptied row is recognised by
    // its number.
    EXPECT_EQ(f.comm.state.PortTable.at(3).Status, 4);
    // The test sets no code: 7 is the default, sent as the second byte and written back to the
    // table.
    EXPECT_EQ(f.comm.FeatureCodes[K47_FEAT_XCONT_UPDATE_REQ], "7");
}

// The default 11 goes into FeatureCodes only, never into the settings. The stored 21 is not seen
// until Load_Lm_Codes reads it, so the first transfer sends 0B (11) and the second 15 (21).
TEST(AttendantCommands, DefaultLastsUntilTheNextReload)
{
    test::LinkFixture f;
    f.services.put("Lm_Code", "51_FEAT_XCONT_TRANSFER", "21");
    f.comm.state.AttendantState = 4;
    f.comm.commands.Sende_Transfer();
    EXPECT_EQ(f.comm.FeatureCodes[K51_FEAT_XCONT_TRANSFER], "11");
    EXPECT_EQ(f.services.setting("Lm_Code", "51_FEAT_XCONT_TRANSFER"), "21");
    f.comm.FeatureCodes.Load_Lm_Codes(f.services);
    f.comm.commands.Sende_Transfer();
    EXPECT_EQ(f.take(), (List{"7E 0B 00", "7E 15 00"}));
}

} // namespace
} // namespace pultora
