// Link start, set-up and shut-down against the simulated telephone system.
#include "console/links/SystemInterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "console/protocol/Comm.h"
#include "console/links/LinkLifeHost.h"
#include "tests/console/links/iplink/IpLinkFixture.h"

using namespace iplinktest;
using pultora::SystemInterface;

namespace {

// The display lines and the frame colour begin with values that a start or an end of set-up
// replaces ("old", 255). A call that never came therefore shows up as an unchanged value.
class FakeLifeHost : public pultora::LinkLifeHost {
public:
    QStringList calls;
    QMap<int, QByteArray> display{{0, "old"}, {1, "old"}};
    quint32 frameColour = 255;
    int flashes = 0;
    void SetDisplayLine(int line, const QByteArray& text) override { display[line] = text; }
    void SetFrame1BackColor(quint32 c) override { frameColour = c; }
    void FlashMainWindow() override { ++flashes; }
    void init_ipClient() override { calls << "init_ipClient"; }
    void ReleaseSoftphone() override { calls << "ReleaseSoftphone"; }
};

// IpLinkTest brings the simulated system, the IP link and the fake services and view; this fixture
// puts the life cycle on top. Members are built in the order of their declaration, so dir, life
// and comm must stay above si, which is constructed from them.
class SystemInterfaceTest : public IpLinkTest {
protected:
    SystemInterfaceTest()
        : comm(services), si(comm, link, life, dir.path() + "/PULTOVPL.cfg")
    {
        comm.view = &view;
        // Type 6 is the IP link, the choice for tests that do not set another one.
        services.settings["setup/usedport"] = "6";
        // Stands in for the IP copy of the message dispatch: the set-up
        // messages and the timers they drive.
        QObject::connect(&link, &pultora::BrontalIpLink::attendantMessage, [this](const QByteArray& m) {
            // The byte at index 1 must be 7E and the one at index 2 picks the case; the first byte
            // is not looked at. The size check comes first because both indexes are read without a
            // further test.
            if (m.size() < 3 || quint8(m[1]) != 0x7E)
                return;
            switch (quint8(m[2])) {
            // Feature data already proves that the system answered, so the requests stop here,
            // before the end of set-up arrives.
            case 0x0D:
                si.T_ATTP_Setup().stop();
                comm.features.Make_Feature_Data(m);
                break;
            case 0x0E:
                ++portListMessages;
                break;
            case 0x0F:
                comm.features.Make_Feature_list(m);
                break;
            // The end of set-up does not finish the start itself: it arms T_Finisch for 3 s, and
            // that timer's tick does the rest.
            case 0x15:
                si.T_Finisch().setInterval(3000);
                si.T_Finisch().start();
                si.T_ATTP_Setup().stop();
                break;
            case 0x2E:
                si.T_ATTP_Setup().stop();
                break;
            }
        });
    }

    QString portFile() const { return dir.path() + "/PULTOVPL.cfg"; }

    // Brings the link to the point just before the end-of-set-up tick: logged on, set-up answered,
    // T_Finisch stopped. A failed ASSERT leaves this helper but not the test that called it.
    void startAndFinishSetup()
    {
        si.init_systemInterface();
        ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); }));
        // Sends the request at once instead of waiting for the 2 s timer; the log-on must be
        // complete by then.
        si.T_ATTP_Setup_Timer();
        ASSERT_TRUE(waitFor([&] { return si.T_Finisch().isActive(); }));
        // Left running, the timer could fire during a later wait and run the tick a second time.
        si.T_Finisch().stop(); // its tick is called by hand
    }

    QTemporaryDir dir;
    FakeLifeHost life;
    pultora::Comm comm;
    SystemInterface si;
    int portListMessages = 0;
};

} // namespace

TEST_F(SystemInterfaceTest, IpLinkStartsAndRepeatsTheSetupRequestUntilTheSystemAnswers)
{
    // The simulator leaves requests 1 and 2 unanswered and answers from the third on, which gives
    // the loop below two rounds of silence.
    sim.exchange.answerSetupFrom = 3;
    si.init_systemInterface();
    EXPECT_EQ(comm.state.InterfaceType, 6);
    EXPECT_EQ(view.status.value(0), "T1030");
    EXPECT_EQ(life.display[0], "");
    EXPECT_EQ(life.display[1], "");
    EXPECT_TRUE(services.traced("Kuv:", "Starting Interface: 6"));
    EXPECT_TRUE(view.busy);
    // Starting the link does not start the requests; the log-on has to come first.
    EXPECT_FALSE(si.T_ATTP_Setup().isActive());

    ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); }));
    // The log-on reply starts the requests, every 2 s.
    EXPECT_TRUE(si.T_ATTP_Setup().isActive());
    EXPECT_EQ(si.T_ATTP_Setup().interval(), 2000);

    for (int request = 1; request <= 3; ++request) {
        si.T_ATTP_Setup_Timer();
        // The request reaches the simulator through this process's event loop, so its counter is
        // waited for rather than read at once.
        ASSERT_TRUE(waitFor([&] { return sim.exchange.setupRequests == request; }));
        EXPECT_EQ(sim.attendantIn.last(), QByteArray::fromHex("7E05020101"));
        EXPECT_EQ(si.T_ATTP_Setup().interval(), 2000);
        // After requests 1 and 2 the timer must still run, and the 20 ms give an answer that
        // should not come the time to arrive. The third is answered and may have stopped the timer
        // already, so it is left out.
        if (request < 3) {
            QTest::qWait(20);
            EXPECT_TRUE(si.T_ATTP_Setup().isActive()) << request;
        }
    }
    EXPECT_TRUE(services.traced("Kuv:", "Sende Attendant"));
    EXPECT_TRUE(services.traced(" Kuv TX 2: ", QByteArray::fromHex("001E0044001F 0005 0016 0000 7E05020101")));

    // The answer: feature data, feature lists, acknowledgement, end of set-up.
    ASSERT_TRUE(waitFor([&] { return si.T_Finisch().isActive(); }));
    EXPECT_FALSE(si.T_ATTP_Setup().isActive());
    EXPECT_EQ(si.T_Finisch().interval(), 3000);
    EXPECT_EQ(comm.state.OwnPortIndex, 10);
    // The feature lists end up in the settings store, from where the end-of-set-up tick reloads
    // the codes.
    EXPECT_EQ(services.settings.value("lm_code/06_feat_ns_on"), "*44");
    EXPECT_EQ(services.settings.value("lm_code/40_feat_call_answer"), "0");
}

// With no port table file, the tick creates one with an empty section and requests the list from
// the system. The start then counts as unfinished: the pointer stays busy and no ready text
// appears.
TEST_F(SystemInterfaceTest, EndOfSetupWithoutPortTableFileAsksForThePortList)
{
    startAndFinishSetup();
    // Marks where the tick's own status texts begin, so that texts from the start are not searched
    // for "T1029".
    const int statusBefore = view.status.size();
    si.T_Finisch_Timer();

    // The tick stops its own timer and puts the interval back from 3000 to 1000 ms.
    EXPECT_FALSE(si.T_Finisch().isActive());
    EXPECT_EQ(si.T_Finisch().interval(), 1000);
    EXPECT_EQ(life.frameColour, SystemInterface::ButtonFace);
    // Feature codes reloaded from the store, remembered states dialled.
    EXPECT_EQ(comm.FeatureCodes[pultora::K07_FEAT_NS_OFF], "#44");

    // Read before the test waits for the port list, so it shows what the tick itself wrote: the
    // section heading without entries.
    QFile f(portFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), "[Portlist]");
    ASSERT_TRUE(waitFor([&] { return portListMessages == sim.exchange.ports.size(); }));
    EXPECT_EQ(sim.exchange.updateRequests, 1);
    // fromHex skips the blank, so the expected bytes are 7E 07 07 00.
    EXPECT_EQ(sim.attendantIn.last(), QByteArray::fromHex("7E07 0700"));
    // No "ready" text and the pointer stays busy: the port list is still coming.
    for (int i = statusBefore; i < view.status.size(); ++i)
        EXPECT_NE(view.status[i], "T1029");
    EXPECT_TRUE(view.busy);
    // Four remembered states give four dialled codes, in this order; the last, #44, is the
    // reloaded K07_FEAT_NS_OFF code checked above.
    EXPECT_EQ(sim.exchange.dialled, (QList<QByteArray>{"#43", "#45", "#31", "#44"}));
}

// An existing port table file means that no list is requested, so the tick can finish the start
// itself: ready text, own number, normal pointer.
TEST_F(SystemInterfaceTest, EndOfSetupWithPortTableFileTakesTheOwnNumber)
{
    {
        QFile f(portFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The escape \x7F ends at the Z because Z is no hex digit. A name beginning with A to F
        // would be read as part of the escape.
        f.write("[Portlist]\r\n10=100\x7FZentrale\r\n");
    }
    // The set-up leaves OwnPortIndex at 10, so the tick looks up entry 10 and takes its number,
    // "100", as OwnNumber.
    comm.state.PortTable.at(10).Nummer = "100"; // as the main window's load read it
    startAndFinishSetup();
    si.T_Finisch_Timer();
    EXPECT_EQ(view.status.last(), "T1029");
    EXPECT_EQ(comm.state.OwnNumber, "100");
    EXPECT_FALSE(view.busy);
    // A request sent by mistake would need the event loop to reach the simulator; without this
    // wait the zero below would prove nothing.
    QTest::qWait(50);
    EXPECT_EQ(sim.exchange.updateRequests, 0);

    // A second end of set-up runs again but sends the remembered states only once.
    const int dialled = sim.exchange.dialled.size();
    si.T_Finisch_Timer();
    QTest::qWait(50);
    EXPECT_EQ(sim.exchange.dialled.size(), dialled);
}

// An index that does not fit the port table must neither be used for a lookup nor stop the tick.
// Both directions are tried, 65535 above the table and -3 below it, and the number set beforehand
// has to survive.
TEST_F(SystemInterfaceTest, OwnPortOutsideTheTableLeavesTheOwnNumber)
{
    {
        // Opening for writing creates the file, still empty, so the tick finds one and does not
        // take the path that creates it. No link is started in this test.
        QFile f(portFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    comm.state.OwnNumber = "777";
    comm.state.OwnPortIndex = 65535;
    si.T_Finisch_Timer();
    EXPECT_EQ(comm.state.OwnNumber, "777");
    comm.state.OwnPortIndex = -3; // cannot index the table: skipped, the tick goes on
    si.T_Finisch_Timer();
    EXPECT_EQ(comm.state.OwnNumber, "777");
    EXPECT_FALSE(view.busy);
}

// The order matters: the attendant end travels over the IP link, so it has to go out before the
// log-off frame, which is the last frame the simulator sees.
TEST_F(SystemInterfaceTest, CloseInterfaceEndsAttendantThenTheIpLink)
{
    startAndFinishSetup();
    si.CloseInterface();
    ASSERT_TRUE(waitFor([&] { return !sim.connected(); }));
    EXPECT_TRUE(sim.exchange.attendantEnded);
    EXPECT_EQ(sim.attendantIn.last(), QByteArray::fromHex("7E0601"));
    EXPECT_EQ(sim.frames.last(), QByteArray::fromHex("001E0044001F 0002 0000 0000 0000"));
    EXPECT_FALSE(link.CtiLoggedOn());
    EXPECT_FALSE(link.UDPPort1().active());
    // A close asked for by the console is not a lost link: no loss is counted and the title does
    // not blink.
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(si.LinError().isActive());
}

// CloseInterface must go by what was started, not by what the settings say. Type 7 shows it best:
// after a start its end calls ReleaseSoftphone, but here the list of calls stays empty.
TEST_F(SystemInterfaceTest, LinkEndWithoutAStartSendsNothingAndWritesNoRecord)
{
    // A stop request while the main window still loads: no link was started.
    for (const char* usedPort : {"0", "6", "7"}) {
        services.settings["setup/usedport"] = usedPort;
        si.CloseInterface();
        EXPECT_TRUE(services.errors.empty()) << usedPort << " " << (services.errors.empty() ? "" : services.errors[0].source.constData());
        EXPECT_TRUE(life.calls.isEmpty()) << usedPort;
    }
    EXPECT_TRUE(sim.datagrams.isEmpty());

    // Once started, the link end sends the attendant end once.
    services.settings["setup/usedport"] = "6";
    startAndFinishSetup();
    si.CloseInterface();
    ASSERT_TRUE(waitFor([&] { return !sim.connected(); }));
    // The second close finds the link already ended and must not send 7E0601 again; the 50 ms let
    // a stray one arrive before the count.
    si.CloseInterface();
    QTest::qWait(50);
    EXPECT_EQ(sim.attendantIn.count(QByteArray::fromHex("7E0601")), 1);
    EXPECT_TRUE(services.errors.empty());
}

TEST_F(SystemInterfaceTest, LinkLostAfterLogOnFlashesTheTitle)
{
    startAndFinishSetup();
    // The simulator drops the connection, so the console sees a loss it did not ask for and starts
    // the 500 ms blink.
    sim.closeConnection();
    ASSERT_TRUE(waitFor([&] { return si.LinError().isActive(); }));
    EXPECT_EQ(si.LinError().interval(), 500);
    EXPECT_EQ(view.status.last(), "CTI_LINK_CLOSE");
    // With the timer stopped, the two ticks by hand are the only source of flashes and the count
    // is exact.
    si.LinError().stop();
    si.LinError_Timer();
    si.LinError_Timer();
    EXPECT_EQ(life.flashes, 2);
}

// Each tick inverts the main window's mark; the blink's end leaves it unmarked
// whichever half it stopped on, and stopping it again changes nothing.
TEST_F(SystemInterfaceTest, TheBlinksEndLeavesTheWindowUnmarked)
{
    // A flash inverts the mark, so an even count leaves the window unmarked. After 3 ticks the end
    // of the blink adds one flash, 3 + 1 = 4; after 2 ticks it adds none and the count stays 2.
    for (int ticks = 0; ticks <= 3; ++ticks) {
        life.flashes = 0;
        si.SetLinError(true);
        for (int t = 0; t < ticks; ++t)
            si.LinError_Timer();
        si.SetLinError(false);
        // The second stop must not flash again, or the count would turn odd and leave the mark on.
        si.SetLinError(false);
        EXPECT_FALSE(si.LinError().isActive());
        EXPECT_EQ(life.flashes % 2, 0) << ticks << " ticks";
        EXPECT_EQ(life.flashes, ticks + ticks % 2) << ticks << " ticks";
    }
}

// One SystemInterface goes through the whole table, so a case also shows that nothing is left over
// from the link before it. None of these types may send a datagram to the IP system.
TEST_F(SystemInterfaceTest, UsedPortChoosesTheLink)
{
    struct Case {
        const char* usedPort; // nullptr: absent
        int type;
        QStringList calls;
    };
    // An absent setting and one that is not a number both give type 0. Type 7 is the one that
    // touches the softphone: init_ipClient at the start, ReleaseSoftphone at the close.
    const Case cases[] = {
        {nullptr, 0, {}},
        {"2", 2, {}},
        {"8", 8, {}},
        {"x", 0, {}},
        {"7", 7, {"init_ipClient", "ReleaseSoftphone"}},
    };
    for (const Case& c : cases) {
        life.calls.clear();
        if (c.usedPort)
            services.settings["setup/usedport"] = c.usedPort;
        else
            services.settings.remove("setup/usedport");
        si.init_systemInterface();
        EXPECT_EQ(comm.state.InterfaceType, c.type) << c.usedPort;
        EXPECT_EQ(si.InterfaceType(), c.type);
        // On these types the tick sets 10000 ms, where a logged-on IP link keeps 2000.
        si.T_ATTP_Setup_Timer();
        EXPECT_EQ(si.T_ATTP_Setup().interval(), 10000);
        si.CloseInterface();
        EXPECT_EQ(life.calls, c.calls) << c.usedPort;
    }
    EXPECT_TRUE(sim.datagrams.isEmpty());
}

TEST_F(SystemInterfaceTest, HostOfTheOtherLinksDrivesTheTimersAndTheWindow)
{
    // An argument of 0 gives the 2000 ms interval; 10000 is taken as it is.
    si.EnableSetupRequests(0);
    EXPECT_TRUE(si.T_ATTP_Setup().isActive());
    EXPECT_EQ(si.T_ATTP_Setup().interval(), 2000);
    si.EnableSetupRequests(10000);
    EXPECT_EQ(si.T_ATTP_Setup().interval(), 10000);
    si.SetLinError(true);
    EXPECT_TRUE(si.LinError().isActive());
    si.SetLinError(false);
    EXPECT_FALSE(si.LinError().isActive());
    si.SetFrameColor(255);
    EXPECT_EQ(life.frameColour, 255u);
    si.SetStatusB("Error: Open Comport");
    EXPECT_EQ(view.status.last(), "Error: Open Comport");
    QList<QByteArray> got;
    // The slot keeps serial messages only, so the comparison also proves that the link kind is
    // passed on along with the bytes.
    QObject::connect(&si, &SystemInterface::linkMessage,
                     [&](pultora::LinkKind k, const QByteArray& m) { if (k == pultora::LinkKind::Serial) got << m; });
    si.OnLinkMessage(pultora::LinkKind::Serial, QByteArray::fromHex("BD44"));
    EXPECT_EQ(got, QList<QByteArray>{QByteArray::fromHex("BD44")});
}
