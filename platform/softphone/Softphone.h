#pragma once
// The softphone's automation server as the console drives it: the set-up
// calls, the registration state, sending attendant data, and its two events.
// The server is any component that the component layer creates by the ProgID
// below and that offers these members by name; every call reports the
// component's error (number 0: none).
#include "platform/com/ComError.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <memory>

class ComRegistry;
class ComEventSink;
struct ComEvent;

namespace pultora {

class Softphone : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ProgId = "QUORVELLib.Quorvel";

    // A new softphone object; null with the error (429 when no component of
    // the program folder offers the ProgID).
    static std::unique_ptr<Softphone> create(ComRegistry& registry, ComError* error);
    // Takes over a component object made elsewhere.
    explicit Softphone(QObject* component);
    ~Softphone() override;

    QObject* component() const { return component_; }

    ComError SetHalvexInformation(const QByteArray& ownNumber, qint32 a, qint32 b, qint32 c,
                                  qint32 d, qint32 e, qint32 f);
    ComError SetSoundDevices(const QByteArray& mixer, const QByteArray& waveOut,
                             const QByteArray& waveIn);
    ComError SelectUsbDevice(qint32 on);
    ComError SetVolume(qint32 device, qint32 volume);
    ComError SetSetupNumber(qint32 number);
    ComError SetGatekeeperInformation(const QByteArray& product, const QByteArray& address,
                                      const QByteArray& text1, qint32 value1, qint32 value2,
                                      const QByteArray& password, qint32 value3,
                                      const QByteArray& text2);
    ComError SetOwnNumber(const QByteArray& number);
    ComError SetSetupText(const QByteArray& text);
    ComError StartSoftphone();
    ComError StopSoftphone();
    ComError RegistrationState(qint32* state);
    ComError ErrorCause(qint32* cause);
    ComError SendAttendantData(const QByteArray& data, qint32 length);

signals:
    // A received attendant message (without marker) and a value that carries nothing.
    void DataReceived(const QByteArray& data, qint32 value);
    // The registration state: 3 registered, 10 or negative an error.
    void StateChanged(qint32 state);

private:
    ComError call(const char* name, const QVariantList& args);
    ComError readInt(const char* name, qint32* out);
    void onEvent(const ComEvent& event);

    QPointer<QObject> component_;
    std::unique_ptr<ComEventSink> sink_;
};

}  // namespace pultora
