#pragma once
// The CTI interface at the far end of the serial line, on a pseudo-terminal.
// It speaks the line's framing from its own reading of the layout (marker BD,
// 16-bit big-endian length, the message without its marker; control types
// F0 start attendant mode, F1 attendant mode on, F2 DSR lost, F3 DSR back),
// so that a fault in the console's framing shows in the tests.
#include "tests/sim/serial/PtyPair.h"
#include "tests/sim/serial/SimFrames.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace pultora::sim {

class SerialPeer : public QObject {
    Q_OBJECT
public:
    explicit SerialPeer(QObject* parent = nullptr);
    ~SerialPeer() override;

    bool ok() const { return pty_.ok(); }
    // The device the console opens.
    QString devicePath() const { return pty_.slavePath(); }

    // The telephone system behind the interface: takes a message of the console
    // (without marker) and returns the messages it answers with.
    std::function<QList<QByteArray>(const QByteArray&)> system;
    // Answer the start of the attendant mode (F0) with its confirmation (F1).
    bool confirmApi2 = true;

    // What arrived from the console.
    int api2Requests = 0;
    QList<QByteArray> messages;   // attendant messages, without marker
    QByteArray rawIn;             // every byte, as it came
    int badFrames() const { return deframer_.badBytes + badControl_; }   // bytes or frames that broke the layout

    // Towards the console.
    void sendMessage(const QByteArray& message);   // one frame; a leading BD is the marker
    void sendMessages(const QList<QByteArray>& list); // frames written in one go
    void sendRaw(const QByteArray& bytes);
    void sendDsrLost();
    void sendDsrBack();
    // The interface goes away: the line closes under the console.
    void goAway();

signals:
    void messageReceived(const QByteArray& message);
    void api2Requested();

private:
    void onReadable();

    PtyPair pty_;
    std::unique_ptr<QSocketNotifier> notifier_;
    SimDeframer deframer_;
    int badControl_ = 0;
};

}  // namespace pultora::sim
