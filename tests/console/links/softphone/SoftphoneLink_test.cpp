/*
 * Drives the softphone link from its settings through set-up, registration and data transfer to
 * release. Most tests use a fixture whose factory wraps a fake Quorvel object: settings go in, the
 * calls the link makes are read from the fake's log, and states or data injected into the fake
 * come out at a recording host. Others load the component through the registry, connect to a
 * simulated gateway or let the real sound device lookup fail. The component exists only from
 * init_ipClient until ReleaseSoftphone, so tests that loop over cases release the link before the
 * next set-up.
 */
#include "console/links/SoftphoneLink.h"
#include "console/core/KuvSoft.h"
#include "console/protocol/ConsoleState.h"
#include "console/protocol/CoreLinkServices.h"
#include "console/protocol/Sender.h"
#include "platform/com/ComRegistry.h"
#include "platform/softphone/Softphone.h"
#include "tests/console/links/serial/LinkTestCore.h"
#include "tests/sim/softphone/FakeQuorvel.h"
#include "tests/sim/softphone/SoftphoneGateway.h"

#include <QFile>
#include <QPointer>
#include <cmath>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// A complete configuration, with which init_ipClient gets as far as StartSoftphone. The failure
// tests take away one setting at a time.
void configure(ConsoleCore& core)
{
    core.SaveSetting("Setup", "ZOVR", "10.0.0.5");
    core.SaveSetting("Setup", "Used-Number", "12");
    core.SaveSetting("Setup", "MixerDevice", "1");
    core.SaveSetting("Setup", "SoundDeviceOut", "2");
    core.SaveSetting("Setup", "SoundDeviceIn", "3");
}

struct SoftphoneTest : ::testing::Test {
    LinkTestCore t{configure};
    RecordingHost host;
    // The Softphone wrapper is given the raw pointer. A QPointer turns null when the fake is
    // deleted, so calls() then returns an empty list instead of reading a dead object.
    QPointer<sim::FakeQuorvel> fake;
    int created = 0;
    std::function<void(sim::FakeQuorvel&)> prepare;   // runs on each new fake
    QByteArray waveIn = "In";
    std::unique_ptr<SoftphoneLink> link;

    void SetUp() override
    {
        // The password comes from the credential store and not from the settings, and turns up as
        // the sixth argument of SetGatekeeperInformation.
        t.credentials->secrets.insert("Setup/Used-PSW", "secret");
        SoftphoneLink::SoundDevices sound;
        sound.mixer = [](qint32 i) { return "Mixer" + QByteArray::number(i); };
        sound.waveOut = [](qint16 i) { return "Out" + QByteArray::number(i); };
        sound.waveIn = [this](qint16 i) { return waveIn.isEmpty() ? QByteArray() : waveIn + QByteArray::number(i); };
        // Building the link creates no component; the factory below runs inside init_ipClient.
        link = std::make_unique<SoftphoneLink>(
            *t.core, host,
            [this](ComError*) {
                ++created;
                auto* f = new sim::FakeQuorvel;
                fake = f;
                // Runs before the link sees the object, so a failure set here already applies to
                // the very first call.
                if (prepare)
                    prepare(*f);
                return std::make_unique<Softphone>(f);
            },
            sound);
    }

    QStringList calls() const { return fake ? fake->CallLog() : QStringList(); }
    QList<QByteArray> messages() const
    {
        QList<QByteArray> out;
        for (const auto& p : t.prompter->prompts)
            out.append(p.text);
        return out;
    }
};

}  // namespace

TEST_F(SoftphoneTest, SetUpCallsInOrderWithTheirArguments)
{
    EXPECT_TRUE(link->init_ipClient());
    // The device numbers 1, 2 and 3 from configure arrive as the names Mixer1, Out2 and In3. USB
    // device 0 and volume 80 are the defaults, as neither is configured.
    EXPECT_EQ(calls(), (QStringList{
                           R"(SetHalvexInformation("12",17,8,-1,-1,0,0))",
                           R"(SetSoundDevices("Mixer1","Out2","In3"))",
                           "SelectUsbDevice(0)",
                           "SetVolume(1,80)",
                           "SetSetupNumber(7)",
                           R"(SetGatekeeperInformation("Sonavo 130","10.0.0.5","1",1200,0,"secret",600,"100"))",
                           R"(SetOwnNumber("12"))",
                           R"(SetSetupText("3165210"))",
                           "StartSoftphone()",
                       }));
    EXPECT_EQ(host.log, (QList<QByteArray>{"pointer busy", "status Connecting", "pointer normal"}));
    EXPECT_TRUE(messages().isEmpty());
    // The password has to reach the gatekeeper call above but must not show up in the trace.
    EXPECT_FALSE(t.traced("secret"));
}

TEST_F(SoftphoneTest, VolumeAndUsbDevice)
{
    struct Case {
        const char* volume;   // null: absent
        const char* usb;
        QStringList expected;
    };
    // An absent volume and a volume of 0 both become 80. Only "1" selects the USB device; "yes"
    // counts as 0. The first argument of SetVolume follows that choice: "55" with "1" gives
    // SetVolume(2,55), "30" with "yes" gives SetVolume(1,30).
    const Case cases[] = {
        {nullptr, nullptr, {"SelectUsbDevice(0)", "SetVolume(1,80)"}},
        {"0", "0", {"SelectUsbDevice(0)", "SetVolume(1,80)"}},
        {"55", "1", {"SelectUsbDevice(1)", "SetVolume(2,55)"}},
        {"30", "yes", {"SelectUsbDevice(0)", "SetVolume(1,30)"}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored, so that null really means absent.
        t.core->DeleteSetting("Setup", "UsedVolume");
        t.core->DeleteSetting("Setup", "Used-QRNUSB");
        if (c.volume)
            t.core->SaveSetting("Setup", "UsedVolume", c.volume);
        if (c.usb)
            t.core->SaveSetting("Setup", "Used-QRNUSB", c.usb);
        ASSERT_TRUE(link->init_ipClient());
        // Skips SetHalvexInformation and SetSoundDevices, the first two calls of each set-up, and
        // takes the two after them.
        EXPECT_EQ(calls().mid(2, 2), c.expected) << (c.volume ? c.volume : "absent");
        link->ReleaseSoftphone();
    }
}

TEST_F(SoftphoneTest, MissingConfigurationEndsTheSetUpBeforeTheObject)
{
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"ZOVR", "Error: IP Adress System"},
        {"Used-Number", "Error: Telephone number IP CLient"},
        {"SoundDeviceIn", "Error: IP configuration Sounddevice"},
    };
    for (const Case& c : cases) {
        // A separate core for each case, so the deleted setting and the prompts do not carry over
        // into the next one.
        LinkTestCore core(configure);
        RecordingHost h;
        core.core->DeleteSetting("Setup", c.key);
        int made = 0;
        SoftphoneLink::SoundDevices sound;
        sound.mixer = [](qint32) { return QByteArray("M"); };
        sound.waveOut = [](qint16) { return QByteArray("O"); };
        // Device 0 has no name, while the configured device 3 has one. Only the case without
        // SoundDeviceIn can therefore run into an empty name.
        sound.waveIn = [](qint16 i) { return i == 0 ? QByteArray() : QByteArray("I"); };
        SoftphoneLink l(*core.core, h, [&](ComError*) { ++made; return std::unique_ptr<Softphone>(); }, sound);
        EXPECT_FALSE(l.init_ipClient());
        ASSERT_EQ(core.prompter->prompts.size(), 1) << c.key;
        EXPECT_EQ(core.prompter->prompts[0].text, c.text);
        EXPECT_EQ(core.prompter->prompts[0].style, Msg::OkOnly);
        // The configuration is checked before the factory is called, so a bad one never creates a
        // component.
        EXPECT_EQ(made, 0);
        EXPECT_EQ(l.Sonavo(), nullptr);
    }
}

TEST_F(SoftphoneTest, FailingCallsAndTheirMessages)
{
    struct Case {
        const char* member;
        int number;
        const char* message;   // null: ends without one
        const char* lastCall;
    };
    // A failed SetHalvexInformation ends the set-up at once, with the number in decimal. After a
    // failed SetSoundDevices the calls go on up to SetVolume, then the set-up ends without a
    // message. A failed SetSetupNumber is reported only after SetGatekeeperInformation and under
    // that name. These last messages show the number in hex: 13 appears as D, and the negative int
    // 0x80040005 as its eight digits without a sign.
    const Case cases[] = {
        {"SetHalvexInformation", 5, "Error: SetHalvexInformation: 5", R"(SetHalvexInformation("12",17,8,-1,-1,0,0))"},
        {"SetSoundDevices", 5, nullptr, "SetVolume(1,80)"},
        {"SetVolume", 5, nullptr, "SetVolume(1,80)"},
        {"SetSetupNumber", int(0x80040005), "Error: Quorvel Code SetGatekeeperInformation: 80040005",
         R"(SetGatekeeperInformation("Sonavo 130","10.0.0.5","1",1200,0,"secret",600,"100"))"},
        {"SetGatekeeperInformation", 13, "Error: Quorvel Code SetGatekeeperInformation: D",
         R"(SetGatekeeperInformation("Sonavo 130","10.0.0.5","1",1200,0,"secret",600,"100"))"},
    };
    for (const Case& c : cases) {
        t.prompter->prompts.clear();
        host.log.clear();
        prepare = [&](sim::FakeQuorvel& f) { f.FailCall(c.member, c.number); };
        EXPECT_FALSE(link->init_ipClient()) << c.member;
        EXPECT_EQ(messages(), c.message ? QList<QByteArray>{c.message} : QList<QByteArray>{}) << c.member;
        EXPECT_EQ(calls().last(), c.lastCall) << c.member;
        EXPECT_NE(link->Sonavo(), nullptr) << c.member;   // kept until the link end
        EXPECT_FALSE(calls().contains("StartSoftphone()"));
        // Here the pointer is reset although it was never shown as busy: "pointer busy" and
        // "status Connecting" come only once the gatekeeper call has succeeded.
        if (QByteArray(c.member).startsWith("SetSetup") || QByteArray(c.member).startsWith("SetGate")) {
            EXPECT_EQ(host.log, QList<QByteArray>{"pointer normal"}) << c.member;
        }
        link->ReleaseSoftphone();
    }
}

TEST_F(SoftphoneTest, MissingComponentGivesError429)
{
    LinkTestCore core(configure);
    RecordingHost h;
    SoftphoneLink::SoundDevices sound;
    sound.mixer = [](qint32) { return QByteArray("M"); };
    sound.waveOut = sound.waveIn = [](qint16) { return QByteArray("D"); };
    // No component can be found in an empty folder, so create fails and its error number reaches
    // the message through the ComError.
    QTemporaryDir empty;
    ComRegistry registry(empty.path());
    SoftphoneLink l(*core.core, h, [&](ComError* e) { return Softphone::create(registry, e); }, sound);
    EXPECT_FALSE(l.init_ipClient());
    ASSERT_EQ(core.prompter->prompts.size(), 1);
    EXPECT_EQ(core.prompter->prompts[0].text, "Error: Quorvel init: 429");
}

TEST_F(SoftphoneTest, CreatedByProgIdThroughTheComponentLayer)
{
    ComRegistry registry(QStringLiteral(PULTORA_FAKE_SOFTPHONE_DIR));
    ComError e;
    std::unique_ptr<Softphone> phone = Softphone::create(registry, &e);
    ASSERT_TRUE(phone) << e.description.toStdString();
    EXPECT_TRUE(phone->SetVolume(2, 55).ok());
    EXPECT_EQ(phone->SetSetupNumber(7).number, 0);
    QStringList log;
    // The loaded component is reached by method name through its meta-object. The direct
    // connection runs the call at once, so log is filled when the next line reads it.
    QMetaObject::invokeMethod(phone->component(), "CallLog", Qt::DirectConnection, Q_RETURN_ARG(QStringList, log));
    EXPECT_EQ(log, (QStringList{"SetVolume(2,55)", "SetSetupNumber(7)"}));
    QMetaObject::invokeMethod(phone->component(), "FailCall", Qt::DirectConnection,
                              Q_ARG(QByteArray, "StopSoftphone"), Q_ARG(int, 438));
    EXPECT_EQ(phone->StopSoftphone().number, 438);
    QList<qint32> states;
    QObject::connect(phone.get(), &Softphone::StateChanged, [&](qint32 s) { states.append(s); });
    // The injected state has to arrive both as a signal and in the later RegistrationState query.
    QMetaObject::invokeMethod(phone->component(), "InjectState", Qt::DirectConnection, Q_ARG(int, 3), Q_ARG(int, 0));
    EXPECT_EQ(states, QList<qint32>{3});
    qint32 state = 0;
    EXPECT_TRUE(phone->RegistrationState(&state).ok());
    EXPECT_EQ(state, 3);
}

TEST_F(SoftphoneTest, RegistrationStates)
{
    ASSERT_TRUE(link->init_ipClient());
    struct Case {
        int state;
        int cause;
        QList<QByteArray> log;
    };
    // State 3 means registered: it enables the set-up requests and ends the flashing. State 10 and
    // the negative states are line errors. The cause is added only to state -4, and only if it is
    // not negative: -4 with 7 gives "Cause:7", -4 with -1 gives none, and neither does -1 with 0.
    // States 5 and 0 leave the host alone.
    const Case cases[] = {
        {3, 0, {"setup requests 0", "flash off"}},
        {10, 0, {"status Line error 10", "flash on"}},
        {-1, 0, {"status Line error -1", "flash on"}},
        {-4, 7, {"status Line error -4 Cause:7", "flash on"}},
        {-4, 0, {"status Line error -4 Cause:0", "flash on"}},
        {-4, -1, {"status Line error -4", "flash on"}},
        {5, 0, {}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        host.log.clear();
        fake->InjectState(c.state, c.cause);
        EXPECT_EQ(host.log, c.log) << c.state << " " << c.cause;
    }
}

TEST_F(SoftphoneTest, AttendantDataBothWays)
{
    ConsoleState state;
    // Makes the sender use the softphone, the same number as UsedPort "7".
    state.InterfaceType = 7;
    LinkPorts ports;
    KuvSoft kuvSoft(KuvSoft::libraryPathIn(t.dir.path()), [](const ErrorRecord&) {});
    CoreLinkServices services(*t.core, kuvSoft);
    Sender sender(state, ports, services);

    // ports.Sonavo is still null. The sender turns that into an error record starting with number
    // 91 instead of failing in the caller.
    sender.Sende_Tarnel(hex("7e05020101"));   // no softphone yet: an error record, nothing sent
    ASSERT_EQ(t.errors.size(), 1);
    EXPECT_EQ(t.errors[0].source, "Sende_Tarnel");
    EXPECT_TRUE(t.errors[0].text.startsWith("91: "));

    ports.Sonavo = link.get();
    ASSERT_TRUE(link->init_ipClient());
    sender.Sende_Tarnel(hex("7e05020101"));
    EXPECT_EQ(fake->Sent(), QVariantList{hex("7e05020101")});
    // The trace writes each byte in hex without a leading zero, followed by a colon, so 05 appears
    // as 5.
    EXPECT_TRUE(t.traced(":Kuv TX 4: 7E:5:2:1:1:"));

    fake->InjectData(hex("7e1500"));
    EXPECT_EQ(host.messages, QList<QByteArray>{hex("7e1500")});

    // A failing component call ends the same way as the missing softphone: one more record,
    // starting with the component's error number.
    fake->FailCall("SendAttendantData", 70);
    sender.Sende_Tarnel(hex("7e0601"));
    ASSERT_EQ(t.errors.size(), 2);
    EXPECT_TRUE(t.errors[1].text.startsWith("70: "));
}

TEST_F(SoftphoneTest, ReleaseStopsARegisteredSoftphone)
{
    ASSERT_TRUE(link->init_ipClient());
    fake->InjectState(3);
    // The states the fake reports once it is told to stop. It still says 3 twice, so the release
    // has to keep asking until 6 shows that the registration is gone.
    fake->SetStopStates({3, 3, 6});
    link->ReleaseSoftphone();
    EXPECT_EQ(link->Sonavo(), nullptr);
    // Requires the fake to outlive the release for a moment, since calls() is empty once it has
    // been deleted.
    EXPECT_TRUE(calls().contains("StopSoftphone()"));
    EXPECT_TRUE(t.errors.isEmpty());
}

TEST_F(SoftphoneTest, ReleaseWithoutRegistrationDoesNotStop)
{
    ASSERT_TRUE(link->init_ipClient());
    // State -4 is not a registration, so there is nothing to stop and the release just drops the
    // object.
    fake->InjectState(-4, 2);
    link->ReleaseSoftphone();
    EXPECT_EQ(link->Sonavo(), nullptr);
    EXPECT_FALSE(calls().contains("StopSoftphone()"));
    link->ReleaseSoftphone();   // nothing left to release
}

TEST_F(SoftphoneTest, ReleaseWaitsAtMostFiveSeconds)
{
    ASSERT_TRUE(link->init_ipClient());
    fake->InjectState(3);
    fake->SetStopStates({3});   // never stops
    link->ReleaseSoftphone();
    EXPECT_EQ(link->Sonavo(), nullptr);
    // The length of the wait is added up from the pauses the test clock recorded.
    double waited = 0;
    for (double p : t.clock->pauses)
        waited += p;
    EXPECT_NEAR(waited, 5.0, 0.06);
    // Giving up is not silent: the object is dropped all the same, and one error record says that
    // it did not stop.
    ASSERT_EQ(t.errors.size(), 1);
    EXPECT_EQ(t.errors[0].text, "Softphone did not stop within 5 s");
}

TEST_F(SoftphoneTest, RelaysToTheSimulatedSystem)
{
    sim::SoftphoneGateway gateway;
    ASSERT_TRUE(gateway.listen());
    gateway.system = [](const QByteArray& m) {
        return m == hex("7e05020101") ? QList<QByteArray>{hex("7e1500")} : QList<QByteArray>{};
    };
    // Replaces the address from configure before init_ipClient reads it, so the component
    // registers with the gateway of this test.
    t.core->SaveSetting("Setup", "ZOVR", gateway.gatekeeperAddress());
    ASSERT_TRUE(link->init_ipClient());
    // Registration completes in the event loop after init_ipClient has returned, so the data is
    // sent only once the host has been told.
    ASSERT_TRUE(waitFor([&] { return host.setupEnabled == 1; }));
    link->SendAttendantData(hex("7e05020101"), 5);
    ASSERT_TRUE(waitFor([&] { return !host.messages.isEmpty(); }));
    EXPECT_EQ(gateway.messages, QList<QByteArray>{hex("7e05020101")});
    EXPECT_EQ(host.messages, QList<QByteArray>{hex("7e1500")});

    // Losing the connection reaches the host as state -4. Only the start of the text is compared,
    // as a cause may follow.
    gateway.drop();
    ASSERT_TRUE(waitFor([&] { return host.linError; }));
    EXPECT_TRUE(host.status.startsWith("Line error -4"));
}

TEST(SoftphoneSoundDevices, AUtilityLibraryThatCannotBeCalledEndsTheSetUpWithItsRecord)
{
    // Any real library without the exports stands in for a wrong libkuvsoft.so.
    Dl_info maths{};
    // dladdr names the library file that contains cos. The cast picks the double overload, since
    // cos is overloaded and its address would be ambiguous otherwise.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &maths), 0);
    const struct {
        const char* stand_in;   // copied in as libkuvsoft.so; null: none there
        const char* text;
        const char* detail;
    } cases[] = {
        {nullptr, "53", "File not found: libkuvsoft.so"},
        {maths.dli_fname, "453", "Can't find DLL entry point GET_MIXERNAME in libkuvsoft.so"},
    };
    for (const auto& c : cases) {
        LinkTestCore t(configure);
        if (c.stand_in) {
            ASSERT_TRUE(QFile::copy(QFile::decodeName(c.stand_in), KuvSoft::libraryPathIn(t.core->paths().App_Path)));
        }
        RecordingHost host;
        int made = 0;
        // Built without the sound argument, unlike the other tests, so the device names are looked
        // up in libkuvsoft.so itself.
        SoftphoneLink link(*t.core, host, [&](ComError*) { ++made; return std::unique_ptr<Softphone>(); });
        EXPECT_FALSE(link.init_ipClient());
        ASSERT_EQ(t.errors.size(), 1) << c.text;   // the procedure's record only
        EXPECT_EQ(t.errors[0].text, c.text);
        EXPECT_EQ(t.errors[0].source, "InitIpClient");
        EXPECT_EQ(t.errors[0].detail, c.detail);
        EXPECT_TRUE(t.prompter->prompts.isEmpty()) << c.text;   // not blamed on the configuration
        EXPECT_EQ(made, 0);
    }
}
