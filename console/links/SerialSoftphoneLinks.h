#pragma once
// The serial CTI link (with its two controls) and the softphone link of one
// console, hosted by the link life cycle: the serial link is handed to it, the
// softphone becomes the sender's softphone port. The main window owns one,
// next to the life cycle, and forwards the life cycle's softphone calls
// (init_ipClient, ReleaseSoftphone) to it.
#include "console/links/SerialLink.h"
#include "console/links/SoftphoneLink.h"
#include "platform/serial/Kuvcts.h"

#include <QObject>
#include <QPointer>

class ComRegistry;

namespace pultora {

class Comm;
class ConsoleCore;
class SystemInterface;

class SerialSoftphoneLinks : public QObject {
    Q_OBJECT
public:
    // ports: the serial devices by port index; registry: where the softphone
    // component is created by its ProgID; sound: the sound-device names
    // (empty: the utility library's).
    SerialSoftphoneLinks(ConsoleCore& core, Comm& comm, SystemInterface& life, ComRegistry& registry,
                         SerialPortMap ports = SerialPortMap::load(),
                         SoftphoneLink::SoundDevices sound = SoftphoneLink::SoundDevices(),
                         QObject* parent = nullptr);
    ~SerialSoftphoneLinks() override;

    void init_ipClient() { softphone_.init_ipClient(); }
    void ReleaseSoftphone() { softphone_.ReleaseSoftphone(); }

    SerialLink& serial() { return serial_; }
    SoftphoneLink& softphone() { return softphone_; }
    Kuvcts& Kuvcts1() { return kuvcts1_; }
    Kuvcts& Kuvcts2() { return kuvcts2_; }

private:
    Comm& comm_;
    QPointer<SystemInterface> life_;
    Kuvcts kuvcts1_;
    Kuvcts kuvcts2_;
    SerialLink serial_;
    SoftphoneLink softphone_;
};

}  // namespace pultora
