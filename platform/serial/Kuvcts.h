#pragma once
#include "platform/serial/CtsControl.h"
#include "platform/serial/CtsFrame.h"
#include "platform/serial/DsrWatch.h"
#include "platform/serial/SerialPortMap.h"

#include <QSerialPort>
#include <QTimer>
#include <deque>

namespace pultora {

// The serial CTI control on a serial port at 8N1 (framing in CtsFrame.h).
// A port that reports a read or resource error is closed at once (a port whose
// other end went away would otherwise report errors without end) and the loss
// is reported as a lost DSR signal, so that the console reopens it.
class Kuvcts : public CtsControl {
    Q_OBJECT

public:
    explicit Kuvcts(SerialPortMap ports = SerialPortMap::load(), QObject* parent = nullptr);
    ~Kuvcts() override;

    int CommPort() const override { return commPort_; }
    void setCommPort(int index) override { commPort_ = index; }
    short Speed() const override { return speed_; }
    void setSpeed(short bitsPerSecond) override;
    bool OpenOption() const override { return openOption_; }
    void setOpenOption(bool on) override { openOption_ = on; }
    bool PortOpen() const override { return port_.isOpen(); }
    void setPortOpen(bool open) override;
    void StartApi2() override;
    short SendMessage(QByteArray& message, short length) override;

    // The device the current port index names, and why the last open failed.
    QString deviceName() const { return ports_.device(commPort_); }
    QString lastOpenError() const { return lastOpenError_; }

    // Timer handlers, public so that tests can run them without waiting.
    void onStallTimeout();
    void onDsrPoll();

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void deliver();
    void handleControl(const QByteArray& body);
    void closePort(bool lost);

    SerialPortMap ports_;
    QSerialPort port_;
    cts::FrameReader reader_;
    std::deque<QByteArray> pending_;   // bodies read but not yet handed on
    QTimer stallTimer_;
    QTimer dsrTimer_;
    int commPort_ = 0;
    short speed_ = 9600;
    bool openOption_ = false;
    bool deliveryPosted_ = false;
    DsrWatch dsr_;
    QString lastOpenError_;
};

}  // namespace pultora
