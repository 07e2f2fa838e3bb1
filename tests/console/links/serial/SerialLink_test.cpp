/*
 * Drives the serial link through recording controls, with no device and no real peer. Calls to the
 * first control and the link's pauses go into one list, so their order can be compared as a whole,
 * while effects on the window go into the host's log. The tests raise the control's signals and
 * call the retry tick by hand, following the link from the open through failure, loss and recovery
 * to the close. The braille port runs on the second control with a list of its own.
 */
#include "console/links/SerialLink.h"
#include "tests/console/links/serial/LinkTestCore.h"
#include "tests/console/links/serial/RecordingCts.h"

#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

// The order of the members matters: a control keeps a reference to its list, and the link refers
// to the core, the host and both controls, so it comes last.
struct SerialLinkTest : ::testing::Test {
    LinkTestCore t;
    RecordingHost host;
    QList<QByteArray> calls;   // control calls and pauses, in order
    RecordingCts kuvcts1{calls};
    QList<QByteArray> brailCalls;
    RecordingCts kuvcts2{brailCalls};
    SerialLink link{*t.core, host, kuvcts1, kuvcts2};

    void SetUp() override
    {
        // Pauses land between the control calls, which makes a missing or misplaced one visible in
        // the comparison.
        t.clock->onPause = [this](double s) { calls.append("pause " + QByteArray::number(s)); };
    }
};

}  // namespace

TEST_F(SerialLinkTest, OpensInTheCallingOrderWithPausesAndAsksForTheAttendantMode)
{
    host.interfaceType = 2;
    link.Init_V24_Port();
    // setPortOpen returns nothing, so the link learns whether the open worked by reading PortOpen
    // back; StartApi2 follows only after that and a further pause. The old port is closed first,
    // before the number and speed are set.
    EXPECT_EQ(calls, (QList<QByteArray>{"PortOpen false", "pause 1", "CommPort 2", "Speed 19200",
                                        "OpenOption true", "PortOpen true", "read PortOpen", "pause 1",
                                        "StartApi2"}));
    EXPECT_EQ(host.status, "Connecting");
    EXPECT_FALSE(link.V24_timer().isActive());
    EXPECT_TRUE(t.traced(":Kuv:Open Comport: 2"));
    EXPECT_TRUE(t.traced(":Kuv:versuche API2 Mode"));
    EXPECT_TRUE(t.errors.isEmpty());
}

TEST_F(SerialLinkTest, FailedOpenRecordsTheErrorAndRetriesEveryTenSeconds)
{
    host.interfaceType = 2;
    // The control accepts the open call but stays closed, as a missing device would leave it.
    kuvcts1.opens = false;
    link.Init_V24_Port();
    ASSERT_EQ(t.errors.size(), 1);
    EXPECT_EQ(t.errors[0].text, "portOpen = false");
    EXPECT_EQ(t.errors[0].source, "Init_V24");
    // Interface type 2 selects CommPort 2, and the record shows it counted from 1 as "Comport: 3".
    EXPECT_EQ(t.errors[0].detail, "Comport: 3");
    EXPECT_EQ(host.status, "Error: Open Comport");
    EXPECT_TRUE(link.V24_timer().isActive());
    EXPECT_EQ(link.V24_timer().interval(), 10000);
    EXPECT_FALSE(calls.contains("StartApi2"));

    link.V24_timer_Timer();   // still failing: a further record, still retrying
    EXPECT_EQ(t.errors.size(), 2);
    EXPECT_TRUE(link.V24_timer().isActive());

    // Once the port opens, the same tick ends the retries and carries on to StartApi2, as a first
    // start would.
    kuvcts1.opens = true;
    calls.clear();
    link.V24_timer_Timer();
    EXPECT_FALSE(link.V24_timer().isActive());
    EXPECT_EQ(host.status, "Connecting");
    EXPECT_EQ(calls.last(), "StartApi2");
}

TEST_F(SerialLinkTest, PortStates)
{
    struct Case {
        short state;
        QList<QByteArray> host;
        const char* trace;
    };
    // State 2 is the one that starts the set-up requests; an open port, state 1, just turns the
    // pointer busy. An unknown state such as 5 must leave neither a host call nor a trace line.
    const Case cases[] = {
        {0, {}, ":Kuv:PortOpen = false"},
        {1, {"pointer busy"}, ":Kuv:PortOpen = true"},
        {2, {"setup requests 2000"}, ":Kuv:API2 Mode enabled"},
        {5, {}, nullptr},
    };
    for (const Case& c : cases) {
        // The same link serves the whole table, so both records are emptied before the next state.
        host.log.clear();
        t.trace->lines.clear();
        emit kuvcts1.PortStateChanged(c.state);
        EXPECT_EQ(host.log, c.host) << c.state;
        if (c.trace)
            EXPECT_TRUE(t.traced(c.trace)) << c.state;
        else
            EXPECT_TRUE(t.trace->lines.isEmpty()) << c.state;
    }
}

TEST_F(SerialLinkTest, DsrLostShowsTheLineErrorAndReopensUntilDsrIsBack)
{
    host.interfaceType = 0;
    link.Init_V24_Port();
    host.log.clear();
    // A lost line takes the same retry timer as a failed open, so the port is reopened after 10 s.
    emit kuvcts1.DsrLost();
    EXPECT_EQ(host.log, (QList<QByteArray>{"status Line error", "beep", "frame 255", "flash on"}));
    EXPECT_TRUE(t.traced(":Kuv:Lost DSR"));
    EXPECT_EQ(link.V24_timer().interval(), 10000);
    EXPECT_TRUE(link.V24_timer().isActive());

    calls.clear();
    link.V24_timer_Timer();   // closed and opened again
    // A control that still counts as open is closed before it is opened again.
    EXPECT_EQ(calls.first(), "PortOpen false");
    EXPECT_FALSE(link.V24_timer().isActive());

    host.log.clear();
    emit kuvcts1.DsrBack();
    // The reopen did not stop the blink: its end comes with DsrBack, as the one entry in a freshly
    // cleared log.
    EXPECT_EQ(host.log, QList<QByteArray>{"flash off"});
    EXPECT_TRUE(t.traced(":Kuv:Get DSR"));
    EXPECT_EQ(host.status, "Connecting");   // the status line keeps what the reopen put there
}

// A line without modem signals never reports DSR back: the set-up completed
// over the reopened port ends the line-lost state instead, once.
TEST_F(SerialLinkTest, ASetUpCompletedAfterTheLossEndsTheBlink)
{
    host.interfaceType = 0;
    link.Init_V24_Port();
    host.log.clear();
    link.SetupCompleted();
    EXPECT_TRUE(host.log.isEmpty());   // no loss, nothing to end

    emit kuvcts1.DsrLost();
    // The reopen comes between loss and set-up, as on a real line; its own log entries are cleared
    // so that the set-up's effect stands alone.
    link.V24_timer_Timer();
    host.log.clear();
    link.SetupCompleted();
    EXPECT_EQ(host.log, QList<QByteArray>{"flash off"});
    host.log.clear();
    // The loss has been dealt with, so a later end of set-up has nothing left to switch off.
    link.SetupCompleted();
    EXPECT_TRUE(host.log.isEmpty());

    // DSR back ended it already.
    emit kuvcts1.DsrLost();
    emit kuvcts1.DsrBack();
    host.log.clear();
    link.SetupCompleted();
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(SerialLinkTest, ReceivedMessagesGoToTheDispatchAsDelivered)
{
    // The bytes arrive with their leading bd untouched; the signal's first argument, 7 here, plays
    // no part in the check.
    emit kuvcts1.MessageReceived(7, QByteArray::fromHex("bd7e1500"));
    EXPECT_EQ(host.messages, QList<QByteArray>{QByteArray::fromHex("bd7e1500")});
}

TEST_F(SerialLinkTest, SendAndCloseGoToTheFirstControl)
{
    // Five bytes with a length of 4: the recorder cuts at the length it is given, so the missing
    // ff shows that the link passed 4 on.
    link.SendMessage(QByteArray::fromHex("bd7e0601ff"), 4);
    EXPECT_EQ(kuvcts1.sent, QList<QByteArray>{QByteArray::fromHex("bd7e0601")});

    calls.clear();
    // ClosePort reads the state first and does not send a close to a port that is not open.
    link.ClosePort();   // not open: left alone
    EXPECT_EQ(calls, QList<QByteArray>{"read PortOpen"});
    kuvcts1.open = true;
    link.ClosePort();
    EXPECT_FALSE(kuvcts1.open);
}

TEST(SerialLinkBraille, OpensTheBraillePortOnlyWhenActive)
{
    struct Case {
        const char* brail;        // null: absent
        const char* active;       // null: absent
        bool opens;
        int port;
        bool opened;
        bool message;
    };
    // Without a setting the port is 2 and the braille display counts as inactive. The port number
    // is set on the control even when inactive, as the row with port 4 shows; the last row is
    // active but cannot be opened, which brings the message.
    const Case cases[] = {
        {nullptr, nullptr, true, 2, false, false},
        {"4", "0", true, 4, false, false},
        {"1", "1", true, 1, true, false},
        {"3", "1", false, 3, false, true},
    };
    for (const Case& c : cases) {
        // The settings are stored before the core starts, and a null entry is left out so that the
        // link meets a truly absent key.
        LinkTestCore t([&](ConsoleCore& core) {
            if (c.brail)
                core.SaveSetting("Sonstiges", "Brail", c.brail);
            if (c.active)
                core.SaveSetting("Sonstiges", "BrailActiv", c.active);
        });
        RecordingHost host;
        QList<QByteArray> calls1, calls2;
        RecordingCts kuvcts1(calls1), kuvcts2(calls2);
        kuvcts2.opens = c.opens;
        SerialLink link(*t.core, host, kuvcts1, kuvcts2);
        link.CheckBrail();
        EXPECT_EQ(kuvcts2.CommPort(), c.port) << c.brail;
        EXPECT_EQ(kuvcts2.open, c.opened) << c.brail;
        // Where the control refuses to open, c.opened is false although the attempt was made. The
        // expectation is therefore true for that row, and c.opened for the others.
        EXPECT_EQ(calls2.contains("PortOpen true"), c.opens ? c.opened : true) << c.brail;
        ASSERT_EQ(t.prompter->prompts.size(), c.message ? 1 : 0) << c.brail;
        if (c.message) {
            // The message joins two language texts without a blank: 92034 "Error:" and 92028
            // "Braille display port".
            EXPECT_EQ(t.prompter->prompts[0].text, "Error:Braille display port");
            EXPECT_EQ(t.prompter->prompts[0].style, Msg::OkOnly);
        }
        EXPECT_TRUE(calls1.isEmpty());
    }
}
