/*
 * Opens the serial line and keeps it up: Init_V24_Port closes, configures and reopens the port and
 * then asks for API2 mode, while the control's signals come back as traces and calls to the host.
 * A failed open or a lost DSR starts the retry timer, whose ticks repeat the whole set-up until
 * the port opens. lineLost_ lasts from the loss of DSR until DSR returns or SetupCompleted is
 * called. The second control, kuvcts2_, takes no part in this and is opened only by CheckBrail.
 */
#include "console/links/SerialLink.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "platform/serial/CtsControl.h"

namespace pultora {

namespace {
constexpr short LineSpeed = 19200;
// An OLE colour keeps red in its lowest byte, so 255 is full red.
constexpr quint32 FrameRed = 255;
}

SerialLink::SerialLink(ConsoleCore& core, LinkWindowHost& host, CtsControl& kuvcts1,
                       CtsControl& kuvcts2, QObject* parent)
    : QObject(parent), core_(core), host_(host), kuvcts1_(kuvcts1), kuvcts2_(kuvcts2)
{
    connect(&v24Timer_, &QTimer::timeout, this, &SerialLink::V24_timer_Timer);
    connect(&kuvcts1_, &CtsControl::PortStateChanged, this, &SerialLink::onPortStateChanged);
    connect(&kuvcts1_, &CtsControl::DsrLost, this, &SerialLink::onDsrLost);
    connect(&kuvcts1_, &CtsControl::DsrBack, this, &SerialLink::onDsrBack);
    connect(&kuvcts1_, &CtsControl::MessageReceived, this, &SerialLink::onMessageReceived);
}

void SerialLink::trace(const QByteArray& prefix, const QByteArray& text)
{
    core_.Trace_Out(prefix, text, 1);
}

void SerialLink::setRetryInterval(int ms)
{
    // The timer runs from the window's load; interval 0 is the stopped state.
    if (ms <= 0) {
        v24Timer_.stop();
        v24Timer_.setInterval(0);
        return;
    }
    v24Timer_.start(ms);
}

void SerialLink::Init_V24_Port()
{
    // Closed first, so that a retry on a port still open also starts afresh with the settings
    // below.
    kuvcts1_.setPortOpen(false);
    core_.Warte(1.0);

    const int port = host_.InterfaceType();
    kuvcts1_.setCommPort(port);
    kuvcts1_.setSpeed(LineSpeed);
    kuvcts1_.setOpenOption(true);
    trace("Kuv:", "Open Comport: " + QByteArray::number(port));

    kuvcts1_.setPortOpen(true);
    // Success is read back from the control, as the open call's outcome is not reported here.
    if (!kuvcts1_.PortOpen()) {
        // The log entry counts one higher than the trace: port 2 is recorded as "Comport: 3".
        // Widening to 64 bits keeps the addition from overflowing.
        core_.Write_ErrorLog({"portOpen = false", "Init_V24",
                              "Comport: " + QByteArray::number(qint64(port) + 1)});
        host_.SetStatusB("Error: Open Comport");
        setRetryInterval(RetryMs);
        return;
    }
    host_.SetStatusB(core_.Std_Text(1030));
    // The open port ends the retries begun by a failed open or by onDsrLost.
    setRetryInterval(0);
    core_.Warte(1.0);
    kuvcts1_.StartApi2();
    trace("Kuv:", "versuche API2 Mode");
}

void SerialLink::V24_timer_Timer()
{
    // Starts the period anew before the attempt; Init_V24_Port then stops it on success or
    // restarts it on failure.
    setRetryInterval(RetryMs);
    Init_V24_Port();
}

void SerialLink::ClosePort()
{
    if (kuvcts1_.PortOpen())
        kuvcts1_.setPortOpen(false);
}

int16_t SerialLink::SendMessage(const QByteArray& message, int16_t length)
{
    // The control works on a local copy, so the caller's message stays as it was.
    QByteArray bytes = message;
    return kuvcts1_.SendMessage(bytes, length);
}

void SerialLink::CheckBrail()
{
    // The port number is set even when the device is switched off; only a BrailActiv value above 0
    // opens it.
    kuvcts2_.setCommPort(ValInt(core_.GetSetting(setting::Sonstiges::Brail)));
    if (Val(core_.GetSetting(setting::Sonstiges::BrailActiv)) > 0) {
        kuvcts2_.setPortOpen(true);
        if (!kuvcts2_.PortOpen())
            core_.prompter().MsgBox(core_.Std_Text(92034) + core_.lese_Sprache(92028), Msg::OkOnly,
                                    core_.App_Title());
    }
}

void SerialLink::onPortStateChanged(short state)
{
    switch (state) {
    case 0:
        trace("Kuv:", "PortOpen = false");
        break;
    case 1:
        host_.SetBusyPointer(true);
        trace("Kuv:", "PortOpen = true");
        break;
    case 2:
        // Set-up requests begin only in this state, every 2000 ms, not as soon as the port is
        // open.
        host_.EnableSetupRequests(2000);
        trace("Kuv:", "API2 Mode enabled");
        break;
    default:
        break;
    }
}

void SerialLink::onDsrLost()
{
    host_.SetStatusB(core_.Std_Text(1031));
    host_.Beep();
    host_.SetFrameColor(FrameRed);
    trace(" Kuv:", "Lost DSR");
    host_.SetLinError(true);
    lineLost_ = true;
    // DSR coming back does not stop these retries; the next tick still reopens the port, and the
    // successful open stops them.
    setRetryInterval(RetryMs);
}

void SerialLink::onDsrBack()
{
    trace("Kuv:", "Get DSR");
    host_.SetLinError(false);
    lineLost_ = false;
}

// Completed set-up also proves that the line works, so it ends the error display even if no
// DsrBack came. When DsrBack came first, lineLost_ is already false and nothing happens.
void SerialLink::SetupCompleted()
{
    if (!lineLost_)
        return;
    trace("Kuv:", "Line back");
    host_.SetLinError(false);
    lineLost_ = false;
}

void SerialLink::onMessageReceived(int, const QByteArray& message)
{
    host_.OnLinkMessage(LinkKind::Serial, message);
}

}  // namespace pultora
