// The two links wired to the attendant protocol and the life cycle's timers.
#include "console/link/SerialSoftphoneLinks.h"
#include "console/core/KuvSoft.h"
#include "console/link/Comm.h"
#include "console/link/CoreLinkServices.h"
#include "console/link/OperatorView.h"
#include "platform/com/ComRegistry.h"
#include "tests/console/link/serial/LinkTestCore.h"
#include "tests/sim/serial/SerialPeer.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

struct View : OperatorView {
    QByteArray status;
    bool busy = false;
    void SetStatusB(const QByteArray& t) override { status = t; }
    void SetLmPic(int, bool) override {}
    void SetBusyPointer(bool b) override { busy = b; }
    QByteArray MainTitle() const override { return "Pultora"; }
    void SetMenuCaption(const QByteArray&, const QByteArray&) override {}
    std::optional<TwipsRect> ToolbarGeometry() const override { return std::nullopt; }
};

// Members are built in this order and destroyed in reverse: t comes first because the services
// need its core and folder, and links comes last so that it goes while comm and the timers still
// exist.
struct Wired : ::testing::Test {
    LinkTestCore t;
    KuvSoft kuvSoft{KuvSoft::libraryPathIn(t.dir.path()), [](const ErrorRecord&) {}};
    CoreLinkServices services{*t.core, kuvSoft};
    Comm comm{services};
    View view;
    QTimer setupTimer;
    QTimer linError;
    QList<quint32> frame;
    QList<QPair<LinkKind, QByteArray>> dispatched;
    sim::SerialPeer peer;
    ComRegistry registry{QStringLiteral(PULTORA_FAKE_SOFTPHONE_DIR)};
    std::unique_ptr<SerialSoftphoneLinks> links;

    void SetUp() override
    {
        ASSERT_TRUE(peer.ok());
        comm.view = &view;
        // Deliberately not 2000, so the test can tell that the link set the interval itself when
        // it started the timer.
        setupTimer.setInterval(10000);
        linError.setInterval(500);
        const QString device = t.dir.filePath("ttyCTI");
        ASSERT_TRUE(QFile::link(peer.devicePath(), device));
        SerialPortMap ports;
        ports.setDevice(1, device);
        LinkWiring w;
        w.T_ATTP_Setup = &setupTimer;
        w.LinError = &linError;
        w.SetFrame1BackColor = [this](quint32 c) { frame.append(c); };
        w.dispatch = [this](LinkKind k, const QByteArray& m) { dispatched.append({k, m}); };
        // Built here rather than as a member initializer, because the device link, the port map
        // and the wiring have to be ready first.
        links = std::make_unique<SerialSoftphoneLinks>(*t.core, comm, w, registry, ports);
    }
};

}  // namespace

TEST_F(Wired, SerialLinkThroughTheSenderAndBack)
{
    comm.state.InterfaceType = 1;
    // The simulated system answers this one message and stays silent on any other.
    peer.system = [](const QByteArray& m) {
        return m == hex("7e05020101") ? QList<QByteArray>{hex("7e1500")} : QList<QByteArray>{};
    };
    links->Init_V24_Port();
    EXPECT_EQ(view.status, "Connecting");
    EXPECT_TRUE(view.busy);
    ASSERT_TRUE(waitFor([&] { return setupTimer.isActive(); }));
    EXPECT_EQ(setupTimer.interval(), 2000);

    comm.sender.Sende_Tarnel(hex("7e05020101"));
    ASSERT_TRUE(waitFor([&] { return !dispatched.isEmpty(); }));
    EXPECT_EQ(peer.messages, QList<QByteArray>{hex("7e05020101")});
    EXPECT_EQ(dispatched[0].first, LinkKind::Serial);
    EXPECT_EQ(dispatched[0].second, hex("bd7e1500"));
    // The trace writes each byte in hex without a leading zero, so 05 appears as 5, and ends each
    // with a colon. The 0xBD in front of 7E was added on sending.
    EXPECT_TRUE(t.traced(":Kuv TX 1: BD:7E:5:2:1:1:"));

    // Losing DSR starts the LinError timer, colours the frame once and reports the error; its
    // return has to stop the timer again.
    peer.sendDsrLost();
    ASSERT_TRUE(waitFor([&] { return linError.isActive(); }));
    EXPECT_EQ(frame, QList<quint32>{255});
    EXPECT_EQ(view.status, "Line error");
    peer.sendDsrBack();
    ASSERT_TRUE(waitFor([&] { return !linError.isActive(); }));

    links->CloseSerialPort();
    EXPECT_FALSE(links->Kuvcts1().PortOpen());
}

TEST_F(Wired, BothLinksAreTheSendersPortsForTheRun)
{
    EXPECT_EQ(comm.ports.Kuvcts1, &links->serial());
    EXPECT_EQ(comm.ports.Sonavo, &links->softphone());
    // Type 7 routes the sender to the softphone, where type 1 in the test above used the serial
    // link. The failure is recorded under the sender's name and does not reach the caller.
    comm.state.InterfaceType = 7;
    comm.sender.Sende_Tarnel(hex("7e0601"));   // no softphone object yet: an error record
    ASSERT_EQ(t.errors.size(), 1);
    EXPECT_EQ(t.errors[0].source, "Sende_Tarnel");
    // The sender holds plain pointers to both links, so their owner must clear them when it goes,
    // or they would dangle.
    links.reset();
    EXPECT_EQ(comm.ports.Kuvcts1, nullptr);
    EXPECT_EQ(comm.ports.Sonavo, nullptr);
}
