// Two consoles on the simulated console server.
#include "console/server/ConsoleServerLink.h"
#include "tests/console/protocol/LinkFakes.h"
#include "tests/sim/relay/ConsoleRelay.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace pultora {
namespace {

using List = QList<QByteArray>;

// One complete console with its own fixture and settings. Both consoles of a test share the relay
// address and feature codes and differ only in the extension that SetUp puts into their port
// tables.
struct Console {
    test::LinkFixture f;
    ConsoleServerLink link{f.comm, [this](const QByteArray& n, int16_t s) { painted.append({n, s}); }};
    QList<QPair<QByteArray, int>> painted;

    explicit Console(quint16 port)
    {
        f.comm.FeatureCodes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
        f.comm.FeatureCodes[K02_FEAT_CFU_ON] = "21";
        f.comm.FeatureCodes[K03_FEAT_CFU_OFF] = "22";
        f.comm.FeatureCodes[K55_glb_FEAT_DND_OFF] = "27";
        f.services.put("Sonstiges", "PultoraServer", "127.0.0.32");
        f.services.put("Sonstiges", "PultoraPort", QByteArray::number(port));
        f.services.put("Sonstiges", "ServerActiv", "1");
    }
    bool up() const { return f.view.pics[6] == 1; }
};

struct Relay : ::testing::Test {
    // Declared before the consoles so that it is destroyed after them. They are pointers because
    // they need the relay's port, which SetUp reads once the relay has started.
    telsim::ConsoleRelay relay{QHostAddress("127.0.0.32")};
    std::unique_ptr<Console> a, b;

    void SetUp() override
    {
        ASSERT_TRUE(relay.start());
        a = std::make_unique<Console>(relay.port());
        b = std::make_unique<Console>(relay.port());
        a->f.comm.state.PortTable.at(1).Nummer = "100";
        b->f.comm.state.PortTable.at(1).Nummer = "200";
        connectBoth();
    }
    void connectBoth()
    {
        // a is brought up before b, and the lines a sends are recorded by the relay with the
        // prefix "1:".
        a->link.check_attendant_server(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->up(); }, 3000));
        b->link.check_attendant_server(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return b->up(); }, 3000));
        // A console can count as up before the relay has registered its receiving connection.
        // Without this wait, a line sent at once could miss the other console.
        ASSERT_TRUE(QTest::qWaitFor([&] { return relay.receivingConnections() == 2; }, 3000));
    }
};

TEST_F(Relay, LineStatesAreShared)
{
    a->link.send_BLFInfo("SI3;100");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b->painted.isEmpty(); }, 3000));
    EXPECT_EQ(b->painted, (QList<QPair<QByteArray, int>>{{"100", 3}}));
    EXPECT_EQ(relay.lines, (List{"1:SI3;100"}));
    // An absence cannot be waited for, so an echo to the sender gets 50 ms to arrive before
    // painted is checked.
    QTest::qWait(50);
    EXPECT_TRUE(a->painted.isEmpty());
}

TEST_F(Relay, AForwardingRequestIsCarriedOutByTheConsoleThatOwnsTheExtension)
{
    // The answer to the destination prompt, which shows up in the output as "input T1022". As 200
    // is not in a's port table, the request goes to the relay, with 200 padded by five blanks to
    // the eight characters of its field.
    a->f.services.inputAnswers = {"0815"};
    a->f.comm.keypad.Umleitung_Tln("200", 1);
    EXPECT_TRUE(a->f.take().contains("input T1022"));
    // Six is the number of output entries expected from b. Taking them earlier would compare an
    // incomplete list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->f.log.events.size() >= 6; }, 3000));
    EXPECT_EQ(relay.lines, (List{"1:UE;200     0815"}));
    EXPECT_EQ(b->f.take(), (List{"40 12", "45 48 48", "45 42 4A 4A", "45 42 41 41", "45 4A 48 41 45", "40 11"}));

    b->f.comm.keypad.DND_Aus_Tln("100");
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->f.log.events.size() >= 4; }, 3000));
    EXPECT_EQ(a->f.take(), (List{"40 12", "45 48 48", "45 41 4A 4A", "45 42 47"}));
}

TEST_F(Relay, HostileLinesFromTheServerAreDroppedWithRecords)
{
    // Three refused lines come before one valid request. Once the output for DA;200 is there, b
    // has dealt with the others as well. Console a records the same three errors but has no
    // extension 200, so it stays idle.
    relay.broadcast("UE;200     0815;*21*999\nSI3;200]\r\nSI9;200\nDA;200\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->f.log.events.size() >= 4; }, 3000));
    EXPECT_EQ(b->f.take(), (List{"40 12", "45 48 48", "45 42 4A 4A", "45 42 47"}));
    EXPECT_EQ(b->f.services.errors.size(), 3u);
    EXPECT_EQ(a->f.services.errors.size(), 3u);
    EXPECT_TRUE(a->f.take().isEmpty());
}

TEST_F(Relay, ASenderRefusesANumberLongerThanItsField)
{
    // Eleven digits are too many for SI and DA, and nine are too many for the eight-character
    // field of a forwarding request. The valid SI3;100 goes last as a marker: when it reaches b,
    // anything sent before it would already be in relay.lines.
    a->link.send_BLFInfo("SI3;12345678901");
    a->link.send_BLFInfo("DA;12345678901");
    a->f.services.inputAnswers = {"0815"};
    a->f.comm.keypad.Umleitung_Tln("123456789", 1);
    a->link.send_BLFInfo("SI3;100");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b->painted.isEmpty(); }, 3000));
    EXPECT_EQ(relay.lines, (List{"1:SI3;100"}));
    ASSERT_EQ(a->f.services.errors.size(), 3u);
    EXPECT_EQ(a->f.services.errors[0].text, "6Number longer than its field");
    EXPECT_EQ(a->f.services.errors[0].source, "Err_send_BLFInfo");
}

TEST_F(Relay, BothConsolesReconnectAfterTheServerDropsEverything)
{
    relay.dropAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->up() && !b->up(); }, 3000));
    EXPECT_TRUE(a->link.IPPortTimer().isActive());
    EXPECT_TRUE(b->link.IPPortTimer().isActive());
    EXPECT_EQ(a->link.IPPortTimer().interval(), 2000);

    // Calls the timer's handler directly instead of waiting out the two seconds. The timer itself
    // keeps running until the new connection stops it.
    a->link.IPPortTimer_Timer();
    b->link.IPPortTimer_Timer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->up() && b->up() && relay.receivingConnections() == 2; }, 3000));
    EXPECT_FALSE(a->link.IPPortTimer().isActive());
    EXPECT_FALSE(b->link.IPPortTimer().isActive());
    b->link.send_BLFInfo("SI4;200");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->painted.isEmpty(); }, 3000));
    EXPECT_EQ(a->painted, (QList<QPair<QByteArray, int>>{{"200", 4}}));
}

TEST_F(Relay, ServerActivZeroClosesTheSendingConnectionAndKeepsItClosed)
{
    a->f.services.put("Sonstiges", "ServerActiv", "0");
    a->link.check_attendant_server(0);
    EXPECT_FALSE(a->link.IPPort_out().Connected());
    EXPECT_FALSE(a->link.IPPort_In().Connected());
    EXPECT_FALSE(a->up());
    // A retry tick reads the setting too, so it must not reopen the connection while ServerActiv
    // is 0. The wait below gives a wrong attempt time to show.
    a->link.IPPortTimer_Timer();
    QTest::qWait(100);
    EXPECT_FALSE(a->link.IPPort_out().Connected());
    EXPECT_FALSE(a->up());
}

} // namespace
} // namespace pultora
