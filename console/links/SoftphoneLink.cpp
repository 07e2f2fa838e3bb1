/*
 * Brings the softphone up from the station's settings and moves attendant data between it and the
 * host. init_ipClient resolves the device names, checks the settings, creates the object and
 * configures it before starting it; the outcome of the registration arrives later through
 * Sonavo_StateChanged. Received data goes to the host as a softphone message, while
 * SendAttendantData carries bytes the other way and throws when it cannot. ReleaseSoftphone ends
 * the cycle, and all of them share sonavo_, which is null before a successful creation and after a
 * release.
 */
#include "console/links/SoftphoneLink.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/core/CoreClock.h"
#include "console/core/KuvSoft.h"
#include "console/protocol/LinkError.h"
#include "platform/softphone/Softphone.h"

#include <QPointer>

namespace pultora {

namespace {
constexpr double StopPollSeconds = 0.05;

// An error number as the hexadecimal text of its 32 bits, upper case.
QByteArray hexNumber(qint32 n)
{
    // The cast to unsigned keeps negative numbers free of a minus sign: -1 becomes FFFFFFFF.
    return QByteArray::number(quint32(n), 16).toUpper();
}
}  // namespace

SoftphoneLink::SoftphoneLink(ConsoleCore& core, LinkWindowHost& host, Factory create,
                             SoundDevices sound, QObject* parent)
    : QObject(parent), core_(core), host_(host), create_(std::move(create)), sound_(std::move(sound))
{
    // Each lookup is filled in on its own, so a caller may supply one and leave the others to the
    // utility library. The lambdas capture this, which is sound because sound_ lives inside the
    // same object.
    if (!sound_.mixer)
        sound_.mixer = [this](qint32 i) { return raising([&](KuvSoft& k) { return k.GET_MIXERNAME(i); }); };
    if (!sound_.waveOut)
        sound_.waveOut = [this](qint16 i) { return raising([&](KuvSoft& k) { return k.GET_WAVE_OUT_DEV(i); }); };
    if (!sound_.waveIn)
        sound_.waveIn = [this](qint16 i) { return raising([&](KuvSoft& k) { return k.GET_WAVE_IN_DEV(i); }); };
}

QByteArray SoftphoneLink::raising(const std::function<QByteArray(KuvSoft&)>& lookup)
{
    KuvSoft& kuvSoft = core_.kuvSoft();
    // Has to be in place before the lookup runs, since it is asked afterwards whether that lookup
    // failed. Without this check a failed lookup would look like a device with an empty name.
    const KuvSoft::Catch caught(kuvSoft);
    const QByteArray name = lookup(kuvSoft);
    if (caught.failed())
        throw LinkError(caught.number(), caught.description());
    return name;
}

SoftphoneLink::~SoftphoneLink() = default;

void SoftphoneLink::message(const QByteArray& text)
{
    core_.prompter().MsgBox(text, Msg::OkOnly, core_.App_Title());
}

bool SoftphoneLink::init_ipClient()
{
    // A device name that cannot be looked up at all (the utility library or
    // its export missing) ends the set-up with this procedure's record, before
    // the configuration checks could blame the configuration for it.
    QByteArray mixer, waveOut, waveIn;
    try {
        mixer = sound_.mixer(ValInt(core_.GetSetting(setting::Setup::MixerDevice)));
        waveOut = sound_.waveOut(qint16(ValInt(core_.GetSetting(setting::Setup::SoundDeviceOut))));
        waveIn = sound_.waveIn(qint16(ValInt(core_.GetSetting(setting::Setup::SoundDeviceIn))));
    } catch (const LinkError& e) {
        core_.Write_ErrorLog({QByteArray::number(e.number()), "InitIpClient", e.description()});
        return false;
    }

    const QByteArray address = core_.GetSetting(setting::Setup::ZOVR);
    const QByteArray ownNumber = core_.GetSetting(setting::Setup::UsedNumber);
    const QByteArray password = core_.Get_UsedPSW();
    const QByteArray usb = core_.GetSetting(setting::Setup::UsedQRNUSB);

    if (address.isEmpty()) {
        message("Error: IP Adress System");
        return false;
    }
    if (ownNumber.isEmpty()) {
        message("Error: Telephone number IP CLient");
        return false;
    }
    if (mixer.isEmpty() || waveOut.isEmpty() || waveIn.isEmpty()) {
        message("Error: IP configuration Sounddevice");
        return false;
    }

    ComError error;
    std::unique_ptr<Softphone> phone = create_ ? create_(&error) : nullptr;
    if (!phone) {
        // A missing factory, or one that returns null without setting an error, still needs a
        // number for the message box.
        if (error.ok())
            error = ComError::platform(ComError::kCannotCreate, QString::fromLatin1(Softphone::ProgId));
        message("Error: Quorvel init: " + QByteArray::number(error.number));
        return false;
    }
    // From here on a failed set-up returns false but leaves the object in sonavo_;
    // ReleaseSoftphone or the next successful creation removes it.
    sonavo_ = std::move(phone);
    Softphone* s = sonavo_.get();
    // Connected before StartSoftphone, so that state changes reported during the start are not
    // missed.
    connect(s, &Softphone::StateChanged, this, &SoftphoneLink::Sonavo_StateChanged);
    connect(s, &Softphone::DataReceived, this, &SoftphoneLink::Sonavo_DataReceived);

    error = s->SetHalvexInformation(ownNumber, 17, 8, -1, -1, 0, 0);
    if (error.failed()) {
        message("Error: SetHalvexInformation: " + QByteArray::number(error.number));
        return false;
    }

    // The sound calls all run; one failure among them ends the set-up silently.
    ComError soundError = s->SetSoundDevices(mixer, waveOut, waveIn);
    // Keeps the latest failure; a later success does not clear it, so one failed call among the
    // three is enough to end the set-up.
    auto keep = [&soundError](const ComError& e) {
        if (e.failed())
            soundError = e;
    };
    qint32 volume = ValInt(core_.GetSetting(setting::Setup::UsedVolume));
    // A stored 0 or negative volume becomes 80; there is no upper limit here.
    if (volume < 1)
        volume = 80;
    const bool usbDevice = usb == "1";
    // Only the exact text "1" selects the USB device. The same choice sets the first argument of
    // SetVolume: 2 with USB, 1 without.
    keep(s->SelectUsbDevice(usbDevice ? 1 : 0));
    keep(s->SetVolume(usbDevice ? 2 : 1, volume));
    if (soundError.failed())
        return false;

    ComError gatekeeperError = s->SetSetupNumber(7);
    // Runs even when SetSetupNumber failed. If both fail, the message shows this call's error.
    const ComError e12 = s->SetGatekeeperInformation("Sonavo 130", address, "1", 1200, 0, password, 600, "100");
    if (e12.failed())
        gatekeeperError = e12;
    if (gatekeeperError.failed()) {
        host_.SetBusyPointer(false);
        message("Error: Quorvel Code SetGatekeeperInformation: " + hexNumber(gatekeeperError.number));
        return false;
    }

    host_.SetBusyPointer(true);
    s->SetOwnNumber(ownNumber);
    s->SetSetupText("3165210");
    host_.SetStatusB(core_.Std_Text(1030));
    s->StartSoftphone();
    host_.SetBusyPointer(false);
    // True means that the start was requested, not that the softphone is registered.
    return true;
}

// State 3 counts as registered: it starts the set-up requests and ends the line error. State 10
// and negative states raise the line error, while 0 to 2, 4 to 9 and those above 10 change
// nothing.
void SoftphoneLink::Sonavo_StateChanged(qint32 state)
{
    if (state == 3) {
        host_.EnableSetupRequests(0);
        host_.SetLinError(false);
        return;
    }
    if (state != 10 && state >= 0)
        return;
    QByteArray status = core_.Std_Text(1031) + ' ' + QByteArray::number(state);
    // Only state -4 is asked for a cause, and only a cause of 0 or more is shown: with cause 17
    // the status text ends in "-4 Cause:17".
    if (state == -4 && sonavo_) {
        qint32 cause = -1;
        if (sonavo_->ErrorCause(&cause).ok() && cause >= 0)
            status += " Cause:" + QByteArray::number(cause);
    }
    host_.SetStatusB(status);
    host_.SetLinError(true);
}

void SoftphoneLink::Sonavo_DataReceived(const QByteArray& data, qint32)
{
    host_.OnLinkMessage(LinkKind::Softphone, data);
}

// Reports failure by exception, so a normal return means the softphone accepted the call.
void SoftphoneLink::SendAttendantData(const QByteArray& bytes, int32_t length)
{
    if (!sonavo_)
        throw LinkError::objectNotSet();
    const ComError e = sonavo_->SendAttendantData(bytes, length);
    if (e.failed())
        throw LinkError(e.number, e.description.toLatin1());
}

void SoftphoneLink::ReleaseSoftphone()
{
    if (!sonavo_)
        return;
    // Becomes null by itself when the object is destroyed, so the loop can notice a release that
    // happens during the wait.
    QPointer<Softphone> phone = sonavo_.get();
    qint32 state = -1;
    // Only a registered softphone is stopped and waited for; in other states, or when the query
    // fails, the object is released at once.
    if (phone->RegistrationState(&state).ok() && state == 3) {
        phone->StopSoftphone();
        // Wait for the softphone to stop, but not for ever: a softphone that
        // never reports it must not hang the console's shut-down.
        const QDateTime deadline = core_.clock().now().addMSecs(qint64(StopWaitSeconds * 1000));
        for (;;) {
            if (!phone)
                break;   // released meanwhile by a handler that ran in the wait
            if (phone->RegistrationState(&state).failed() || state == 0)
                break;
            if (phone->RegistrationState(&state).failed() || state == 6)
                break;
            // Checked after the state queries, so a softphone that has stopped by the deadline is
            // not logged as hanging.
            if (core_.clock().now() >= deadline) {
                core_.Write_ErrorLog({"Softphone did not stop within 5 s", "CloseInterface",
                                      "RegistrationState " + QByteArray::number(state)});
                break;
            }
            core_.Warte(StopPollSeconds);
        }
    }
    // A handler running in the wait may have released the object or put another one in its place;
    // only the object this call began with is released.
    if (phone && phone == sonavo_.get())
        sonavo_.reset();
}

}  // namespace pultora
