#pragma once
// The softphone link: sets up the softphone with the station's number, the
// gateway, the password, the sound devices and the volume; follows its
// registration state; carries attendant data both ways; releases it at the
// link end, waiting at most five seconds for it to stop.
#include "console/protocol/LinkPorts.h"
#include "console/links/LinkWindowHost.h"
#include "platform/com/ComError.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

namespace pultora {

class ConsoleCore;
class KuvSoft;
class Softphone;

class SoftphoneLink : public QObject, public SoftphonePort {
    Q_OBJECT
public:
    // Makes the softphone object (normally by its ProgID through the component layer).
    using Factory = std::function<std::unique_ptr<Softphone>(ComError*)>;
    // Names of the sound devices by index; empty when there is none. A lookup
    // that cannot be made at all throws LinkError.
    struct SoundDevices {
        std::function<QByteArray(qint32)> mixer;
        std::function<QByteArray(qint16)> waveOut;
        std::function<QByteArray(qint16)> waveIn;
    };
    static constexpr double StopWaitSeconds = 5.0;

    // Without sound devices given, the utility library's lookups are used.
    SoftphoneLink(ConsoleCore& core, LinkWindowHost& host, Factory create,
                  SoundDevices sound = SoundDevices(), QObject* parent = nullptr);
    ~SoftphoneLink() override;

    // The set-up; false when it ended early (its message box or record says why).
    bool init_ipClient();
    // The link end's step: stops a registered softphone and releases the object.
    void ReleaseSoftphone();
    // The message sender's way to the softphone: bytes without marker. Throws
    // LinkError when there is no softphone object or the call fails.
    void SendAttendantData(const QByteArray& bytes, int32_t length) override;

    Softphone* Sonavo() const { return sonavo_.get(); }

    // Event handlers of the softphone object.
    void Sonavo_StateChanged(qint32 state);
    void Sonavo_DataReceived(const QByteArray& data, qint32 value);

private:
    void message(const QByteArray& text);
    // A lookup of the utility library; its failure raised as LinkError.
    QByteArray raising(const std::function<QByteArray(KuvSoft&)>& lookup);

    ConsoleCore& core_;
    LinkWindowHost& host_;
    Factory create_;
    SoundDevices sound_;
    std::unique_ptr<Softphone> sonavo_;
};

}  // namespace pultora
