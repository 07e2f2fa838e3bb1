// The whole way from the simulated telephone system through the IP CTI link
// into the message intake and back: log-on, set-up, port list, a call.
#include <QFile>
#include <QTemporaryDir>

#include "console/protocol/Comm.h"
#include "console/intake/Intake.h"
#include "console/links/LinkLifeHost.h"
#include "console/intake/SetupTimers.h"
#include "console/links/SystemInterface.h"
#include "tests/console/links/iplink/IpLinkFixture.h"

using namespace iplinktest;

namespace {

class NoWindow : public pultora::LinkLifeHost {
public:
    void SetDisplayLine(int, const QByteArray&) override {}
    void SetFrame1BackColor(quint32) override {}
    void FlashMainWindow() override {}
    void init_ipClient() override {}
    void ReleaseSoftphone() override {}
};

class IpChainTest : public IpLinkTest {
protected:
    IpChainTest()
        : comm(services),
          intake(comm, {dir.filePath("PULTOVPL.cfg"), dir.filePath("NetState.idx"), dir.filePath("Statistic.txt"),
                        [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); }}),
          si(comm, link, window, dir.filePath("PULTOVPL.cfg")),
          timers(si.T_ATTP_Setup(), si.T_Finisch())
    {
        comm.view = &view;
        intake.hooks.timers = &timers;
        services.settings["setup/usedport"] = "6";
        QObject::connect(&link, &pultora::BrontalIpLink::attendantMessage,
                         [this](const QByteArray& m) { intake.dispatch.OnBrontalIpTarnel(m); });
    }

    QTemporaryDir dir;
    NoWindow window;
    pultora::Comm comm;
    pultora::Intake intake;
    pultora::SystemInterface si;
    pultora::QTimerSetupTimers timers;
};

} // namespace

TEST_F(IpChainTest, LogOnSetUpPortListAndACall)
{
    si.init_systemInterface();
    ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); }));
    si.T_ATTP_Setup_Timer();

    // The system's answer stops the requests and starts the end of set-up (3 s on this link).
    ASSERT_TRUE(waitFor([&] { return si.T_Finisch().isActive(); }));
    EXPECT_FALSE(si.T_ATTP_Setup().isActive());
    EXPECT_EQ(si.T_Finisch().interval(), 3000);
    EXPECT_EQ(comm.state.OwnPortIndex, 10);
    si.T_Finisch().stop();

    // No port table file yet: the end of set-up asks for the port list.
    si.T_Finisch_Timer();
    ASSERT_TRUE(waitFor([&] { return comm.state.PortTable.at(13).Nummer == "190"; }));
    EXPECT_TRUE(QFile::exists(dir.filePath("PULTOVPL.cfg")));
    EXPECT_EQ(comm.state.PortTable.at(10).Nummer, "100");
    EXPECT_EQ(comm.state.PortTable.at(11).Name, "Meier");
    EXPECT_EQ(comm.state.PortTable.at(13).Typ, 3);
    EXPECT_TRUE(comm.state.PortTableReceived);

    // A call is offered, the console answers it, the system connects it.
    sim.offerCall(148, 11, "0891234");
    ASSERT_TRUE(waitFor([&] { return comm.state.AttendantState == 3; }));
    EXPECT_EQ(comm.state.CallTable.at(148).Nummer, "0891234");
    comm.commands.Sende_Annehmen(148);
    ASSERT_TRUE(waitFor([&] { return comm.state.AttendantState == 4; }));
    EXPECT_EQ(comm.state.CurrentCallRef, 148);
    EXPECT_EQ(sim.attendantIn.last(), QByteArray::fromHex("7E00020094"));

    // Line state of another extension.
    sim.reportLineState(12, 4);
    ASSERT_TRUE(waitFor([&] { return comm.state.PortTable.at(12).Status == 4; }));

    // The console ends the link.
    si.CloseInterface();
    ASSERT_TRUE(waitFor([&] { return !sim.connected(); }));
    EXPECT_TRUE(sim.exchange.attendantEnded);
    EXPECT_TRUE(services.errors.empty());
}
