#include "console/protocol/ConsoleState.h"
#include "console/protocol/MessageFields.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

TEST(ConsoleState, StartsWithTheValuesForNone)
{
    const ConsoleState s;
    EXPECT_EQ(s.AttendantState, 0);
    EXPECT_EQ(s.CurrentCallRef, -1);
    EXPECT_EQ(s.HeldCallRef, 65535);
    EXPECT_EQ(s.HoldCallIndex, -1);
    EXPECT_FALSE(s.TransferPending);
    EXPECT_EQ(s.OwnPortIndex, 0);
    EXPECT_TRUE(s.OwnNumber.isEmpty());
    for (const bool slot : s.Park_Slots)
        EXPECT_FALSE(slot);
    EXPECT_FALSE(s.PortTableReceived);
    EXPECT_TRUE(s.PickupNumber.isEmpty());
    EXPECT_EQ(s.PortTable.at(2000).Status, 0);
    EXPECT_EQ(s.CallTable.at(550).State, 0);
}

TEST(ConsoleState, IndexesOutsideTheTablesAreErrors)
{
    ConsoleState s;
    for (const int64_t i : {int64_t(-1), int64_t(2001), int64_t(65535)}) {
        try {
            s.PortTable.at(i);
            FAIL() << i;
        } catch (const LinkError& e) {
            EXPECT_EQ(e.text(), "9: Subscript out of range");
        }
    }
    EXPECT_THROW(s.CallTable.at(-1), LinkError);
    EXPECT_THROW(s.CallTable.at(551), LinkError);
    EXPECT_NO_THROW(s.PortTable.at(0));
    EXPECT_NO_THROW(s.CallTable.at(0));
}

TEST(PortTable, IsPortNummerComparesTheWholeText)
{
    ConsoleState s;
    s.PortTable.at(17).Nummer = "0123";
    EXPECT_TRUE(s.PortTable.Is_Port_Nummer("0123"));
    EXPECT_FALSE(s.PortTable.Is_Port_Nummer("123"));
    EXPECT_FALSE(s.PortTable.Is_Port_Nummer(" 0123"));
    EXPECT_FALSE(s.PortTable.Is_Port_Nummer(""));
}

TEST(PortTable, ClearPortlistKeepsLineStateAndType)
{
    ConsoleState s;
    Port_Rec& p = s.PortTable.at(2000);
    p = {"4711", "Door", -1, 3, 4};
    s.PortTable.Clear_Portlist();
    EXPECT_TRUE(s.PortTable.at(2000).Nummer.isEmpty());
    EXPECT_TRUE(s.PortTable.at(2000).Name.isEmpty());
    EXPECT_EQ(s.PortTable.at(2000).Typ, 3);
    EXPECT_EQ(s.PortTable.at(2000).Flag, -1);
    EXPECT_EQ(s.PortTable.at(2000).Status, 4);
    EXPECT_FALSE(s.PortTable.Is_Port_Nummer("4711"));
}

TEST(PortTable, FirstWithNumberFollowsEveryWriteOfANumber)
{
    ConsoleState s;
    PortRecords& t = s.PortTable;
    t.at(9).Nummer = "4711";
    t.at(5).Nummer = QByteArray("4711");
    EXPECT_EQ(t.firstWithNumber("4711"), 5);
    EXPECT_EQ(t.firstWithNumber("471"), -1);
    EXPECT_EQ(t.firstWithNumber(""), -1);
    t.at(5).Nummer.clear();
    EXPECT_EQ(t.firstWithNumber("4711"), 9);
    t.at(9) = {"200", "Reception", 0, 1, 4}; // the whole record overwritten
    EXPECT_EQ(t.firstWithNumber("4711"), -1);
    EXPECT_EQ(t.firstWithNumber("200"), 9);
    Port_Rec copy = t.at(9);
    copy.Nummer = "300"; // a copy is no entry of the table
    EXPECT_EQ(t.firstWithNumber("300"), -1);
    t.at(0) = copy;
    EXPECT_EQ(t.firstWithNumber("300"), 0);
    t.at(2000).Nummer = t.at(9).Nummer;
    t.at(9).Nummer = "";
    EXPECT_EQ(t.firstWithNumber("200"), 2000);
    t.Clear_Portlist();
    EXPECT_EQ(t.firstWithNumber("200"), -1);
    EXPECT_EQ(t.firstWithNumber("300"), -1);
    EXPECT_FALSE(t.Is_Port_Nummer("300"));
}

TEST(MessageFields, ChecksEveryRead)
{
    const MessageFields m(QByteArray::fromHex("BD7E0D0201F4"));
    EXPECT_EQ(m.b(1), 0xBD);
    EXPECT_EQ(m.word(5), 500);
    EXPECT_EQ(m.last(), 0xF4);
    EXPECT_EQ(m.mid(5, 13), QByteArray::fromHex("01F4"));
    EXPECT_TRUE(m.mid(7, 3).isEmpty());
    EXPECT_THROW(m.b(0), LinkError);
    EXPECT_THROW(m.b(7), LinkError);
    EXPECT_THROW(m.word(6), LinkError);
    EXPECT_THROW(m.field(5, 3), LinkError);
    EXPECT_THROW(MessageFields(QByteArray()).last(), LinkError);
    EXPECT_THROW(MessageFields(QByteArray::fromHex("BD7E0D0280")).word(5), LinkError);
}

} // namespace
} // namespace pultora
