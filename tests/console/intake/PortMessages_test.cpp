// Port list and line-state messages, the line-state lookup and the operator's
// status questions.
#include "tests/console/intake/IntakeFakes.h"

#include <gtest/gtest.h>

namespace pultora::test {
namespace {

// Feeds a message, marker included, through the IP entry point, so the tests cover the dispatch as
// well as the handler.
void ip(IntakeFixture& f, const char* message)
{
    f.in().dispatch.OnBrontalIpTarnel(bytes(message));
}

// The byte after the index is the type. Type 00 removes the entry: number and name are emptied
// although the message still carries both, while Typ and Status keep their old values.
TEST(PortList, EntriesComeAndGo)
{
    IntakeFixture f;
    // index 12, door station (3), number 4711, name "Door"
    ip(f, "BD 7E 0E 18 00 0C 03 47 11 FF FF 44 6F 6F 72 FF FF FF FF FF FF FF FF FF FF FF FF");
    Port_Rec& p = f.state().PortTable.at(12);
    EXPECT_EQ(p.Nummer, "4711");
    EXPECT_EQ(p.Name, "Door");
    EXPECT_EQ(p.Typ, 3);
    // Set by hand so that the removal below can be seen to leave the state alone.
    p.Status = 4;
    ip(f, "BD 7E 0E 18 00 0C 00 47 11 FF FF 44 6F 6F 72 FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(p.Nummer, "");
    EXPECT_EQ(p.Name, "");
    EXPECT_EQ(p.Typ, 3);
    EXPECT_EQ(p.Status, 4);
    EXPECT_TRUE(f.services().errors.empty());
}

// FF FF and 0B B8 (3000) both lie outside the table and give error 9; the third message ends right
// after a valid index and gives error 5. The received flag is set in all three cases.
TEST(PortList, BadIndexIsRecordedButTheTableCountsAsReceived)
{
    struct Case {
        const char* message;
        const char* error;
    } cases[] = {
        {"BD 7E 0E 18 FF FF 01 47 11 FF FF 41 FF", "Make_Portlist 9: Subscript out of range BD:7E:E:18:FF:FF:1:47:11:FF:FF:41:FF:"},
        {"BD 7E 0E 18 0B B8 01 47 11 FF FF 41 FF", "Make_Portlist 9: Subscript out of range BD:7E:E:18:B:B8:1:47:11:FF:FF:41:FF:"},
        {"BD 7E 0E 18 00 0C", "Make_Portlist 5: Invalid procedure call or argument BD:7E:E:18:0:C:"},
    };
    for (const Case& c : cases) {
        IntakeFixture f;
        ip(f, c.message);
        EXPECT_TRUE(f.state().PortTableReceived) << c.message;
        EXPECT_EQ(f.errorTexts(), QList<QByteArray>{c.error});
    }
}

// One line-state message for port 12, with the state it leaves and the exact events it logs.
struct LedCase {
    const char* message;
    int status;                 // port 12's Status afterwards
    QList<QByteArray> events;
};

// The old form (09) translates its codes: 02 with 05 gives state 3, 01 with 04 gives 4, 00 with 00
// gives 1, and 03 gives 2 without needing further bytes. An unknown code such as 09 changes and
// paints nothing. The new form (1F) carries the state itself and reports it to the server before
// painting.
TEST(LineStates, OldAndNewFormOfOtherPorts)
{
    const LedCase cases[] = {
        {"BD 7E 09 06 00 0C 00 02 00 05", 3, {"paint 4711 3"}},
        {"BD 7E 09 06 00 0C 00 01 00 04", 4, {"paint 4711 4"}},
        {"BD 7E 09 06 00 0C 00 00 00 00", 1, {"paint 4711 1"}},
        {"BD 7E 09 06 00 0C 00 03", 2, {"paint 4711 2"}},
        {"BD 7E 09 06 00 0C 00 09 00 05", 7, {}},
        {"BD 7E 1F 04 00 0C 00 08", 8, {"server SI8;4711", "paint 4711 8"}},
        {"BD 7E 1F 04 00 0C 00 05", 5, {"server SI5;4711"}}, // state 5 paints nothing
    };
    for (const LedCase& c : cases) {
        IntakeFixture f;
        // State 7 is no result of the other cases, so it shows when a message leaves the port
        // unchanged.
        f.port(12, "4711", "Reception", 7);
        ip(f, c.message);
        EXPECT_EQ(f.state().PortTable.at(12).Status, c.status) << c.message;
        EXPECT_EQ(f.link.take(), c.events) << c.message;
        EXPECT_TRUE(f.services().errors.empty()) << f.errorTexts().join("\n").constData();
    }
}

// Without a number there is nothing to report or paint, but the state is still stored in the
// table.
TEST(LineStates, PortWithoutNumberKeepsTheStateQuietly)
{
    IntakeFixture f;
    ip(f, "BD 7E 1F 04 00 0C 00 08");
    EXPECT_EQ(f.state().PortTable.at(12).Status, 8);
    EXPECT_TRUE(f.link.take().isEmpty());
}

// Index 00 21 is 33, the console's own port. In both forms the 04 after the index becomes
// AttendantState, while the port's table entry stays at 1 and nothing is painted or sent.
TEST(LineStates, OwnPortSetsTheConsoleStateOnly)
{
    for (const char* message : {"BD 7E 09 06 00 21 04 00 00 00", "BD 7E 1F 04 00 21 04 01"}) {
        IntakeFixture f;
        f.state().OwnPortIndex = 33;
        f.port(33, "100", "Console", 1);
        ip(f, message);
        EXPECT_EQ(f.state().AttendantState, 4) << message;
        EXPECT_EQ(f.state().PortTable.at(33).Status, 1) << message;
        EXPECT_TRUE(f.link.take().isEmpty()) << message;
    }
}

// Index 0B B8 (3000) is outside the table, error 9. Index 90 00 (36864) does not fit a signed
// 16-bit number, error 6. Old-form code 02 needs the bytes after it, so a message ending there
// gives error 5, unlike code 03. Port 12 keeps state 7 throughout.
TEST(LineStates, Errors)
{
    struct Case {
        const char* message;
        const char* error;
    } cases[] = {
        {"BD 7E 1F 04 0B B8 00 03", "Make_Led_Neu 9: Subscript out of range BD:7E:1F:4:B:B8:0:3:"},
        {"BD 7E 09 06 0B B8 00 02 00 05", "Make_Led_Old 9: Subscript out of range BD:7E:9:6:B:B8:0:2:0:5:"},
        {"BD 7E 09 06 00 0C 00 02", "Make_Led_Old 5: Invalid procedure call or argument BD:7E:9:6:0:C:0:2:"},
        {"BD 7E 1F 04 90 00 00 03", "Make_Led_Neu 6: Overflow BD:7E:1F:4:90:0:0:3:"},
        {"BD 7E 1C 02", "Make_Led_NET 5: Invalid procedure call or argument BD:7E:1C:2:"},
    };
    for (const Case& c : cases) {
        IntakeFixture f;
        f.port(12, "4711", "Reception", 7);
        ip(f, c.message);
        EXPECT_EQ(f.errorTexts(), QList<QByteArray>{c.error});
        EXPECT_EQ(f.state().PortTable.at(12).Status, 7) << c.message;
    }
}

// The state is the byte after the length, and the number is packed two digits to a byte up to the
// first F: 12 3F gives 123, and the 45 behind it is ignored. A number that starts with FF is empty
// and is not painted. The state is not written to the file either.
TEST(LineStates, NetworkedExtensionIsPaintedOnly)
{
    IntakeFixture f;
    ip(f, "BD 7E 1C 08 03 00 00 00 00 12 3F 45 FF");
    EXPECT_EQ(f.link.take(), QList<QByteArray>{"paint 123 3"});
    ip(f, "BD 7E 1C 08 03 00 00 00 00 FF");
    EXPECT_TRUE(f.link.take().isEmpty());
    EXPECT_TRUE(f.readFile("NetState.idx").isEmpty());
}

TEST(FindTlnStatus, PortTableThenNetState)
{
    IntakeFixture f;
    f.port(40, "4711", "Reception", 4);
    // Marks both outputs so that untouched ones can be recognised.
    QByteArray name = "keep";
    QByteArray text = "keep";
    EXPECT_TRUE(f.in().tln.FindTlnStatus("4711", name, text));
    EXPECT_EQ(name, "Reception");
    EXPECT_EQ(text, "T3024");

    name = text = "keep";
    // A failed lookup leaves name and text as they were.
    EXPECT_FALSE(f.in().tln.FindTlnStatus("999", name, text));
    EXPECT_FALSE(f.in().tln.FindTlnStatus("", name, text));
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(text, "keep");

    // A number known only from the file yields a state text but no name, so the caller's name
    // stays. The value 12 is outside the states 0 to 8 and gets the same text as 5 and 7.
    f.writeFile("NetState.idx", "[NetState]\r\n999=3\r\n555=12\r\n");
    EXPECT_TRUE(f.in().tln.FindTlnStatus("999", name, text));
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(text, "T3023");
    EXPECT_TRUE(f.in().tln.FindTlnStatus("555", name, text));
    EXPECT_EQ(text, "T92040");
}

// A state just recorded takes precedence over the file: 999 is found as 3 although the file still
// says 4, and 998 is found without being in it. The lookup does not write the file.
TEST(FindTlnStatus, AStateNotYetInTheFileIsFound)
{
    IntakeFixture f;
    f.writeFile("NetState.idx", "[NetState]\r\n999=4\r\n");
    f.in().blf.Show_BLF_Status("999", 3, 0, 1);
    f.in().blf.Show_BLF_Status("998", 8, 0, 1);
    QByteArray name = "keep", text;
    EXPECT_TRUE(f.in().tln.FindTlnStatus("999", name, text));
    EXPECT_EQ(text, "T3023");
    EXPECT_TRUE(f.in().tln.FindTlnStatus("998", name, text));
    EXPECT_EQ(text, "T3027");
    EXPECT_EQ(f.readFile("NetState.idx"), "[NetState]\r\n999=4\r\n");
}

// Several states share a text: 0 and 1 give 92039, and 5 and 7 give 92040.
TEST(FindTlnStatus, StateTexts)
{
    IntakeFixture f;
    const std::pair<int, const char*> texts[] = {{0, "T92039"}, {1, "T92039"}, {2, "T3025"},
                                                 {3, "T3023"},  {4, "T3024"},  {5, "T92040"},
                                                 {6, "T3026"},  {7, "T92040"}, {8, "T3027"}};
    for (const auto& [state, text] : texts)
        EXPECT_EQ(f.in().tln.StateText(state), QByteArray(text)) << state;
}

// Each lookup of a non-empty number lets pending events run once, and they may change the port
// table. Here the first run handles a message that removes port 2000 (07 D0), so the lookup must
// miss the number it held when called.
TEST(FindTlnStatus, PendingEventsRunOnceAndMayChangeTheTable)
{
    IntakeFixture f;
    f.port(2000, "4711", "Last", 4);
    int calls = 0;
    f.services().onPause = [&](double) {
        // Only the first call sends the message, so the second lookup finds the number at port 3.
        if (++calls == 1) // a port-list message handled meanwhile takes the number away
            f.in().dispatch.OnBrontalIpTarnel(bytes("BD 7E 0E 18 07 D0 00 FF FF FF FF FF"));
    };
    QByteArray name;
    QByteArray text;
    EXPECT_FALSE(f.in().tln.FindTlnStatus("4711", name, text));
    EXPECT_EQ(calls, 1);
    f.port(3, "4711", "Back", 2);
    EXPECT_TRUE(f.in().tln.FindTlnStatus("4711", name, text));
    EXPECT_EQ(name, "Back");
    EXPECT_EQ(calls, 2);
    // An empty number is refused before any events run, so the count stays at 2.
    EXPECT_FALSE(f.in().tln.FindTlnStatus("", name, text));
    EXPECT_EQ(calls, 2);
}

// The lowest index wins, not the order of entry: 7 comes before 40 and 2000. Once port 7 has
// another number, port 40 is next.
TEST(FindTlnStatus, FirstEntryOfTheNumberCounts)
{
    IntakeFixture f;
    f.port(40, "4711", "Later", 4);
    f.port(7, "4711", "Earlier", 2);
    f.port(2000, "4711", "Last", 3);
    QByteArray name;
    QByteArray text;
    ASSERT_TRUE(f.in().tln.FindTlnStatus("4711", name, text));
    EXPECT_EQ(name, "Earlier");
    EXPECT_EQ(text, "T3025");
    f.port(7, "100", "Earlier", 2);
    ASSERT_TRUE(f.in().tln.FindTlnStatus("4711", name, text));
    EXPECT_EQ(name, "Later");
}

TEST(StatusQuestions, OneNumber)
{
    IntakeFixture f;
    f.port(40, "4711", "Reception", 2);
    // Three questions: a known number, an empty answer and an unknown number. All three ask, but
    // only the first leads to a message.
    f.services().inputAnswers = {"4711", "", "999"};
    // Placed in the default section, so that a lookup of 1803 without its section would show this
    // text in the message.
    f.services().texts[1803] = "wrong section";
    for (int i = 0; i < 3; ++i)
        f.in().ports.show_tln_Status(0, QByteArray());
    ASSERT_EQ(f.services().inputs.size(), 3u);
    EXPECT_EQ(f.services().inputs[0].prompt, "T1022");
    EXPECT_EQ(f.services().inputs[0].title, "T92038");
    // The dialog's two buttons say what they do.
    EXPECT_EQ(f.services().inputs[0].caption1, "T1024");
    EXPECT_EQ(f.services().inputs[0].caption2, "T1025");
    ASSERT_EQ(f.prompter.prompts.size(), 1);
    const QByteArray line(51, '_');
    // text 1803 of section "Statistik": the fake services know no other section
    EXPECT_EQ(f.prompter.prompts[0].text,
              line + "\r\n\r\nT1032: Reception\r\n: 4711\r\n\r\nT92041 T3025\r\n" + line);
    EXPECT_EQ(f.prompter.prompts[0].caption, "T92038");
    EXPECT_EQ(f.prompter.prompts[0].style, Msg::OkOnly);
}

// A row is name, number and state text separated by tabs. 999 is known from the file only, so its
// name is empty; 123 is known nowhere and gets no row, and the member of the other group is left
// out.
TEST(StatusQuestions, GroupMembersInTheStatusList)
{
    IntakeFixture f;
    f.port(40, "4711", "Reception", 2);
    f.writeFile("NetState.idx", "[NetState]\r\n999=4\r\n");
    f.services().put("Group\\Front\\", "1", "4711");
    f.services().put("Group\\Front\\", "2", "999");
    f.services().put("Group\\Front\\", "7", "123");
    f.services().put("Group\\Other\\", "3", "4711");
    f.in().ports.show_tln_Status(1, "Front");
    EXPECT_EQ(f.link.take(), (QList<QByteArray>{"status list", "row Reception\t4711\tT3025",
                                                "row \t999\tT3024"}));
}

// The last argument decides whether a state is recorded: 4711 with 1 reaches the file, 4712 with 0
// is only painted. The refresh then records the states of the numbered ports, and 221 with state 5
// goes into the file without being painted.
TEST(BlfStatus, RecordedStatesGoToNetState)
{
    IntakeFixture f;
    f.in().blf.Show_BLF_Status("4711", 3, 0, 1);
    f.in().blf.Show_BLF_Status("4712", 4, 0, 0);
    f.port(3, "220", "Kitchen", 8);
    f.port(9, "221", "Hall", 5);
    f.in().blf.Refresh_BLF_Tasten();
    // The recorded states reach the file only here, so the flush has to come before reading it.
    ASSERT_TRUE(f.in().netState.flush());
    EXPECT_EQ(f.readFile("NetState.idx"), "[NetState]\r\n4711=3\r\n220=8\r\n221=5\r\n");
    EXPECT_EQ(f.link.take(), (QList<QByteArray>{"paint 4711 3", "paint 4712 4", "paint 220 8"}));
}

} // namespace
} // namespace pultora::test
