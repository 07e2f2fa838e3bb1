#pragma once
// A softphone component for tests and the simulator, created by the ProgID
// QUORVELLib.Quorvel. It records every call, fails a call on request, and
// reports registration states and received data when told. When the gatekeeper
// address has the form host:port it also relays the attendant data to a
// simulated telephone system at that address (framed as on the serial line)
// and registers once that connection stands.
#include "platform/com/ComObject.h"
#include "tests/sim/serial/SimFrames.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class QTcpSocket;

namespace pultora::sim {

class FakeQuorvel : public QObject, public ComObject {
    Q_OBJECT
    Q_INTERFACES(ComObject)
    Q_PROPERTY(int RegistrationState READ RegistrationState)
    Q_PROPERTY(int ErrorCause READ ErrorCause)

public:
    explicit FakeQuorvel(QObject* parent = nullptr);
    ~FakeQuorvel() override;

    // The softphone's members.
    Q_INVOKABLE void SetHalvexInformation(const QByteArray& number, int a, int b, int c, int d, int e, int f);
    Q_INVOKABLE void SetSoundDevices(const QByteArray& mixer, const QByteArray& waveOut, const QByteArray& waveIn);
    Q_INVOKABLE void SelectUsbDevice(int on);
    Q_INVOKABLE void SetVolume(int device, int volume);
    Q_INVOKABLE void SetSetupNumber(int number);
    Q_INVOKABLE void SetGatekeeperInformation(const QByteArray& product, const QByteArray& address,
                                              const QByteArray& text1, int value1, int value2,
                                              const QByteArray& password, int value3, const QByteArray& text2);
    Q_INVOKABLE void SetOwnNumber(const QByteArray& number);
    Q_INVOKABLE void SetSetupText(const QByteArray& text);
    Q_INVOKABLE void StartSoftphone();
    Q_INVOKABLE void StopSoftphone();
    Q_INVOKABLE void SendAttendantData(const QByteArray& data, int length);
    int RegistrationState();
    int ErrorCause() const { return cause_; }

    // Test controls.
    Q_INVOKABLE QStringList CallLog() const { return log_; }
    Q_INVOKABLE QVariantList Sent() const;                       // attendant data as sent
    Q_INVOKABLE void FailCall(const QByteArray& member, int number);
    Q_INVOKABLE void InjectState(int state, int cause = 0);      // raises StateChanged
    Q_INVOKABLE void InjectData(const QByteArray& data);         // raises DataReceived
    // What RegistrationState reads after StopSoftphone, one value per read,
    // the last one staying; none: 0 at once.
    Q_INVOKABLE void SetStopStates(const QVariantList& states);

    // ComObject
    void setSite(ComSite*) override {}
    ComError initNew() override { return {}; }
    ComError load(const PropertyBag&) override { return {}; }
    ComError save(PropertyBag&) override { return {}; }
    void ambientChanged(const QString&) override {}
    void accessKeyPressed(int) override {}
    ComError takeError() override { return errors_.take(); }

signals:
    void DataReceived(const QByteArray& data, int value);
    void StateChanged(int state);

private:
    bool enter(const char* member, const QString& args);
    void relayRead();

    QStringList log_;
    QList<QByteArray> sent_;
    QHash<QByteArray, int> failures_;
    QList<int> stopStates_;
    bool stopping_ = false;
    int state_ = 0;
    int cause_ = 0;
    QByteArray address_;
    QTcpSocket* relay_ = nullptr;
    SimDeframer deframer_;
    ComErrorSlot errors_;
};

}  // namespace pultora::sim
