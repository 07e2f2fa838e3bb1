#pragma once
// The serial CTI link: opens the control's port and retries every 10 s,
// switches the CTI interface into its attendant mode, watches the line's DSR
// signal, and holds the Braille display's port open on the second control.
#include "console/protocol/LinkPorts.h"
#include "console/links/LinkWindowHost.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <cstdint>

namespace pultora {

class ConsoleCore;
class CtsControl;

class SerialLink : public QObject, public SerialCtiPort {
    Q_OBJECT
public:
    static constexpr int RetryMs = 10000;

    // kuvcts1 carries the link, kuvcts2 holds the Braille display's port.
    SerialLink(ConsoleCore& core, LinkWindowHost& host, CtsControl& kuvcts1, CtsControl& kuvcts2,
               QObject* parent = nullptr);

    // Opens Kuvcts1 on the port of InterfaceType; on success asks for the attendant mode.
    void Init_V24_Port();
    // Opens Kuvcts2 on Sonstiges/Brail when Sonstiges/BrailActiv is on.
    void CheckBrail();
    // The end of an attendant set-up on this line: a line lost before it is
    // back, also where no DSR signal ever says so (a line without modem signals).
    void SetupCompleted();
    // The link end's step: closes Kuvcts1 when it is open.
    void ClosePort();
    // The message sender's way onto the line.
    int16_t SendMessage(const QByteArray& message, int16_t length) override;

    // The retry timer; an interval of 0 means stopped.
    const QTimer& V24_timer() const { return v24Timer_; }
    void V24_timer_Timer();

private:
    void setRetryInterval(int ms);
    void onPortStateChanged(short state);
    void onDsrLost();
    void onDsrBack();
    void onMessageReceived(int value, const QByteArray& message);
    void trace(const QByteArray& prefix, const QByteArray& text);

    ConsoleCore& core_;
    LinkWindowHost& host_;
    CtsControl& kuvcts1_;
    CtsControl& kuvcts2_;
    QTimer v24Timer_;
    bool lineLost_ = false;   // DSR lost and not yet back
};

}  // namespace pultora
