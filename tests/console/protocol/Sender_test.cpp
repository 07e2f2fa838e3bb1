#include "console/protocol/Sender.h"
#include "tests/console/protocol/LinkFakes.h"

#include <gtest/gtest.h>

namespace pultora {
namespace {

using test::bytes;
using List = QList<QByteArray>;

TEST(SendeTarnel, SerialLinkPutsExactlyOneMarkerInFront)
{
    test::LinkFixture f;
    f.comm.state.InterfaceType = 0;
    f.services.traceActive = true;
    f.comm.sender.Sende_Tarnel(bytes("7E 05 02 01 01"));
    f.comm.sender.Sende_Tarnel(bytes("BD 40 12"));
    EXPECT_EQ(f.take(), (List{"BD 7E 05 02 01 01", "BD 40 12"}));
    EXPECT_EQ(f.serial.lengths, (std::vector<int>{6, 3}));
    EXPECT_EQ(f.services.trace, (List{" Kuv TX 1: BD 7E 05 02 01 01", " Kuv TX 1: BD 40 12"}));
}

TEST(SendeTarnel, EverySerialPortIndexUsesTheSerialControl)
{
    for (const int type : {0, 3, 5}) {
        test::LinkFixture f;
        f.comm.state.InterfaceType = type;
        f.comm.sender.Sende_Tarnel(bytes("40 11"));
        EXPECT_EQ(f.take(), (List{"BD 40 11"})) << type;
    }
}

TEST(SendeTarnel, IpLinkFramesWithTheAttendantDataHeader)
{
    test::LinkFixture f;
    f.comm.state.InterfaceType = 6;
    f.services.traceActive = true;
    f.comm.sender.Sende_Tarnel(bytes("7E 06 01"));
    EXPECT_EQ(f.take(), (List{"00 1E 00 44 00 1F 00 03 00 16 00 00 7E 06 01"}));
    EXPECT_EQ(f.services.trace, (List{" Kuv TX 2: 00 1E 00 44 00 1F 00 03 00 16 00 00 7E 06 01"}));
}

TEST(SendeTarnel, IpLinkSendsNothingBeforeTheConnectionIsUp)
{
    test::LinkFixture f;
    f.comm.state.InterfaceType = 6;
    f.services.traceActive = true;
    f.tcp.connected = false;
    f.comm.sender.Sende_Tarnel(bytes("7E 06 01"));
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_TRUE(f.services.trace.isEmpty());
    EXPECT_TRUE(f.services.errors.empty());
}

TEST(SendeTarnel, IpLinkRefusesAMessageTooLongForTheFrame)
{
    test::LinkFixture f;
    f.comm.state.InterfaceType = 6;
    const QByteArray longest(255, 'x');
    f.comm.sender.Sende_Tarnel(longest);
    ASSERT_EQ(f.take().size(), 1);
    f.comm.sender.Sende_Tarnel(QByteArray(256, char(0x41)));
    EXPECT_TRUE(f.take().isEmpty());
    ASSERT_EQ(f.services.errors.size(), 1u);
    EXPECT_EQ(f.services.errors[0].text, "6: Overflow");
    EXPECT_EQ(f.services.errors[0].source, "Sende_Tarnel");
    EXPECT_TRUE(f.services.errors[0].detail.startsWith("41:41:"));
}

TEST(SendeTarnel, SoftphoneGetsTheBytesWithoutMarker)
{
    test::LinkFixture f;
    f.services.traceActive = true;
    f.comm.sender.Sende_Tarnel(bytes("7E 00 02 01 2C"));
    EXPECT_EQ(f.take(), (List{"7E 00 02 01 2C"}));
    EXPECT_EQ(f.softphone.lengths, (std::vector<int>{5}));
    EXPECT_EQ(f.services.trace, (List{" Kuv TX 4: 7E 00 02 01 2C"}));
}

TEST(SendeTarnel, NoLinkSendsForTypeEightAndAbove)
{
    for (const int type : {8, 9, 100}) {
        test::LinkFixture f;
        f.comm.state.InterfaceType = type;
        f.comm.sender.Sende_Tarnel(bytes("7E 06 01"));
        EXPECT_TRUE(f.take().isEmpty());
        EXPECT_TRUE(f.services.errors.empty());
    }
}

TEST(SendeTarnel, AFailingOrMissingLinkBecomesAnErrorRecord)
{
    test::LinkFixture f;
    f.softphone.fail = true;
    f.comm.sender.Sende_Tarnel(bytes("7E 06 01"));
    f.comm.ports.Kuvcts1 = nullptr;
    f.comm.state.InterfaceType = 1;
    f.comm.sender.Sende_Tarnel(bytes("40 11"));
    ASSERT_EQ(f.services.errors.size(), 2u);
    EXPECT_EQ(f.services.errors[0].text, "0: Softphone not registered");
    EXPECT_EQ(f.services.errors[0].detail, "7E:6:1:");
    EXPECT_EQ(f.services.errors[1].text, "91: Object variable or With block variable not set");
    EXPECT_EQ(f.services.errors[1].source, "Sende_Tarnel");
    EXPECT_EQ(f.services.errors[1].detail, "40:11:");
}

TEST(SendeTarnel, TraceOffWritesNoTraceLine)
{
    test::LinkFixture f;
    f.comm.sender.Sende_Tarnel(bytes("40 11"));
    EXPECT_TRUE(f.services.trace.isEmpty());
}

TEST(DialPrimitives, BuildKeyAndDialMessages)
{
    test::LinkFixture f;
    Sender& s = f.comm.sender;
    s.Sende_Taste(18, 2);
    s.Sende_Taste(17, 1);
    s.Sende_Ziffern("1*");
    s.Sende_Wahl("0*9#");
    s.Sende_Wahl("");
    EXPECT_EQ(f.take(), (List{"40 12", "40 52", "40 11", "40 41", "40 4B", "45 4A 4B 49 4C"}));
}

TEST(DialPrimitives, OnlyTheCheckedDialBeepsForAnEmptyNumber)
{
    test::LinkFixture f;
    f.comm.sender.Sende_Wahl("");
    EXPECT_TRUE(f.take().isEmpty());
    f.comm.sender.Sende_Wahl_Check("");
    f.comm.sender.Sende_Wahl_Check("12");
    EXPECT_EQ(f.take(), (List{"beep", "45 41 42"}));
}

TEST(WaehleNummer, ConsultsFirstWhileConnected)
{
    test::LinkFixture f;
    f.comm.FeatureCodes[K42_FEAT_CONSULTATION] = "2";
    f.comm.state.AttendantState = 4;
    f.comm.commands.Waehle_Nummer("0815");
    EXPECT_EQ(f.take(), (List{"7E 02 00", "format 0815 1", "45 4A 48 41 45"}));
    f.comm.state.AttendantState = 0;
    f.comm.commands.Waehle_Nummer("12");
    f.comm.commands.Waehle_Nummer("");
    EXPECT_EQ(f.take(), (List{"format 12 1", "45 41 42"}));
}

} // namespace
} // namespace pultora
