#pragma once
#include <QByteArray>
#include <QObject>

namespace pultora {

// What the console relies on of a serial CTI control: the port, its opening,
// the switch into the attendant (API2) mode, sending, and the line's events.
// `Kuvcts` is the real one; tests of the console's use of it record calls.
class CtsControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(int CommPort READ CommPort WRITE setCommPort)
    Q_PROPERTY(short Speed READ Speed WRITE setSpeed)
    Q_PROPERTY(bool OpenOption READ OpenOption WRITE setOpenOption)
    Q_PROPERTY(bool PortOpen READ PortOpen WRITE setPortOpen)

public:
    using QObject::QObject;

    // Port index for the next open: 0 to 5 the first to the sixth port.
    virtual int CommPort() const = 0;
    virtual void setCommPort(int index) = 0;
    virtual short Speed() const = 0;
    virtual void setSpeed(short bitsPerSecond) = 0;
    virtual bool OpenOption() const = 0;
    virtual void setOpenOption(bool on) = 0;
    // Setting true opens the port, false closes it; read it back to learn the outcome.
    virtual bool PortOpen() const = 0;
    virtual void setPortOpen(bool open) = 0;
    // Asks the CTI interface for its attendant mode; PortStateChanged(2) tells it is on.
    Q_INVOKABLE virtual void StartApi2() = 0;
    // Sends one attendant message, marker first; `length` counts the bytes of
    // `message` to send. 0 when it went to the line, -1 when it did not.
    Q_INVOKABLE virtual short SendMessage(QByteArray& message, short length) = 0;

signals:
    // A received attendant message, 0xBD marker first; the first value carries nothing.
    void MessageReceived(int value, const QByteArray& message);
    void DsrLost();
    void DsrBack();
    // 0 closed, 1 open, 2 attendant (API2) mode.
    void PortStateChanged(short state);
};

}  // namespace pultora
