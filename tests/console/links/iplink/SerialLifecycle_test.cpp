// The link life cycle around the serial CTI link, on the console core.
#include <gtest/gtest.h>

#include "console/core/KuvSoft.h"
#include "console/protocol/Comm.h"
#include "console/links/CoreIpLinkHost.h"
#include "console/protocol/CoreLinkServices.h"
#include "console/links/LinkLifeHost.h"
#include "console/links/Modul_Brontal_IP.h"
#include "console/links/SerialLink.h"
#include "console/links/SystemInterface.h"
#include "platform/serial/CtsControl.h"
#include "tests/console/links/serial/LinkTestCore.h"

using namespace pultora;

namespace {

// Opening succeeds here, as setPortOpen just stores the flag that PortOpen reads back. The test
// therefore sees the start and the end of the link without a device.
class RecordingCts : public CtsControl {
public:
    int port = -1;
    bool open = false;
    bool api2 = false;
    QList<QByteArray> sent;
    int CommPort() const override { return port; }
    void setCommPort(int index) override { port = index; }
    short Speed() const override { return 19200; }
    void setSpeed(short) override {}
    bool OpenOption() const override { return true; }
    void setOpenOption(bool) override {}
    bool PortOpen() const override { return open; }
    void setPortOpen(bool o) override { open = o; }
    void StartApi2() override { api2 = true; }
    short SendMessage(QByteArray& message, short length) override
    {
        // The length counts, not the array's size: bytes past it are not recorded.
        sent << message.left(length);
        return 0;
    }
};

class NoWindow : public LinkLifeHost {
public:
    void SetDisplayLine(int, const QByteArray&) override {}
    void SetFrame1BackColor(quint32) override {}
    void FlashMainWindow() override {}
    void init_ipClient() override {}
    void ReleaseSoftphone() override {}
};

} // namespace

TEST(SerialLifecycle, SerialStartSetupRequestsAndEnd)
{
    // The callback runs before Start_Core, so the core starts with port 1 already stored.
    pultora::testing::LinkTestCore t([](ConsoleCore& c) { c.SaveSetting("Setup", "UsedPort", "1"); });
    // Nothing here dials: a binder without a library is enough.
    KuvSoft kuvSoft(t.dir.filePath("bin/missing-kuvsoft.so"), [](const ErrorRecord&) {});
    CoreLinkServices services(*t.core, kuvSoft);
    CoreIpLinkHost ipHost(*t.core);
    Comm comm(services);
    BrontalIpLink ip(services, nullptr, ipHost);
    NoWindow window;
    // The life cycle and the serial link need each other. The link takes si as its host in its
    // constructor, and si gets the link afterwards through SetSerialLink, which has to happen
    // before init_systemInterface starts it.
    SystemInterface si(comm, ip, window, t.core->paths().File_PortCfg);
    RecordingCts k1, k2;
    SerialLink serial(*t.core, si, k1, k2);
    si.SetSerialLink(&serial);
    QList<QByteArray> messages;
    QObject::connect(&si, &SystemInterface::linkMessage,
                     [&](LinkKind, const QByteArray& m) { messages << m; });

    si.init_systemInterface();
    // UsedPort 1 arrives at the control as CommPort 1.
    EXPECT_EQ(k1.port, 1);
    EXPECT_TRUE(k1.open);
    EXPECT_TRUE(k1.api2);
    // An open port is not enough to start the requests; they wait for the control to report state
    // 2.
    EXPECT_FALSE(si.T_ATTP_Setup().isActive());

    emit k1.PortStateChanged(2); // attendant mode: the requests begin, the first after 2 s
    EXPECT_TRUE(si.T_ATTP_Setup().isActive());
    EXPECT_EQ(si.T_ATTP_Setup().interval(), 2000);
    // The tick is called by hand, so the test does not wait 2 s. On the serial link this first
    // tick stretches the interval from 2000 to 10000 ms; the IP link stays at 2000 while it
    // repeats.
    si.T_ATTP_Setup_Timer();
    EXPECT_EQ(k1.sent, QList<QByteArray>{QByteArray::fromHex("BD7E05020101")});
    EXPECT_EQ(si.T_ATTP_Setup().interval(), 10000);

    emit k1.MessageReceived(0, QByteArray::fromHex("BD7E150100"));
    EXPECT_EQ(messages, QList<QByteArray>{QByteArray::fromHex("BD7E150100")});

    // The attendant end must go out while the port is still open, so it is the last message sent
    // before the close.
    si.CloseInterface();
    EXPECT_EQ(k1.sent.last(), QByteArray::fromHex("BD7E0601"));
    EXPECT_FALSE(k1.open);
}
