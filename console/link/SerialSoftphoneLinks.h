#pragma once
// The serial CTI link and the softphone link of one console, wired to the
// attendant protocol (its ports, state and view) and to the link life cycle's
// timers. The main window owns one and forwards the life cycle's calls
// (Init_V24_Port, CheckBrail, CloseSerialPort, init_ipClient, ReleaseSoftphone).
#include "console/link/LinkWindowHost.h"
#include "console/link/SerialLink.h"
#include "console/link/SoftphoneLink.h"
#include "platform/serial/Kuvcts.h"

#include <QObject>
#include <functional>

class ComRegistry;
class QTimer;

namespace pultora {

class Comm;
class ConsoleCore;

struct LinkWiring {
    QTimer* T_ATTP_Setup = nullptr;   // the set-up request timer of the life cycle
    QTimer* LinError = nullptr;       // the title flashing timer
    std::function<void(quint32)> SetFrame1BackColor;
    // The message dispatch: each received message with the link it came on.
    std::function<void(LinkKind, const QByteArray&)> dispatch;
};

class SerialSoftphoneLinks : public QObject, private LinkWindowHost {
    Q_OBJECT
public:
    // ports: the serial port devices by index; registry: where the softphone
    // component is created by its ProgID.
    SerialSoftphoneLinks(ConsoleCore& core, Comm& comm, LinkWiring wiring, ComRegistry& registry,
                         SerialPortMap ports = SerialPortMap::load(), QObject* parent = nullptr);
    ~SerialSoftphoneLinks() override;

    void Init_V24_Port() { serial_.Init_V24_Port(); }
    void CheckBrail() { serial_.CheckBrail(); }
    void CloseSerialPort() { serial_.ClosePort(); }
    void init_ipClient() { softphone_.init_ipClient(); }
    void ReleaseSoftphone() { softphone_.ReleaseSoftphone(); }

    SerialLink& serial() { return serial_; }
    SoftphoneLink& softphone() { return softphone_; }
    Kuvcts& Kuvcts1() { return kuvcts1_; }
    Kuvcts& Kuvcts2() { return kuvcts2_; }

private:
    int InterfaceType() const override;
    void SetStatusB(const QByteArray& text) override;
    void SetBusyPointer(bool busy) override;
    void SetFrameColor(quint32 oleColor) override;
    void Beep() override;
    void SetLinError(bool enabled) override;
    void EnableSetupRequests(int intervalMs) override;
    void OnLinkMessage(LinkKind link, const QByteArray& message) override;

    Comm& comm_;
    LinkWiring wiring_;
    Kuvcts kuvcts1_;
    Kuvcts kuvcts2_;
    SerialLink serial_;
    SoftphoneLink softphone_;
};

}  // namespace pultora
