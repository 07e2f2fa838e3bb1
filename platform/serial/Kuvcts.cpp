#include "platform/serial/Kuvcts.h"

#include <QPointer>

namespace pultora {

namespace {
constexpr int DsrPollMs = 250;
constexpr int CloseFlushMs = 500;
}

Kuvcts::Kuvcts(SerialPortMap ports, QObject* parent)
    : CtsControl(parent), ports_(std::move(ports))
{
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(cts::StallTimeoutMs);
    dsrTimer_.setInterval(DsrPollMs);
    connect(&stallTimer_, &QTimer::timeout, this, &Kuvcts::onStallTimeout);
    connect(&dsrTimer_, &QTimer::timeout, this, &Kuvcts::onDsrPoll);
    connect(&port_, &QSerialPort::readyRead, this, &Kuvcts::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &Kuvcts::onError);
}

Kuvcts::~Kuvcts()
{
    port_.disconnect(this);
    if (port_.isOpen())
        port_.close();
}

void Kuvcts::setSpeed(short bitsPerSecond)
{
    speed_ = bitsPerSecond;
    if (port_.isOpen())
        port_.setBaudRate(static_cast<unsigned short>(speed_));
}

void Kuvcts::setPortOpen(bool open)
{
    if (!open) {
        if (port_.isOpen())
            closePort(false);
        return;
    }
    if (port_.isOpen())
        return;
    const QString device = ports_.device(commPort_);
    if (device.isEmpty()) {
        lastOpenError_ = QStringLiteral("no serial device for port index %1").arg(commPort_);
        return;
    }
    port_.setPortName(device);
    port_.setBaudRate(static_cast<unsigned short>(speed_));
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastOpenError_ = device + QStringLiteral(": ") + port_.errorString();
        port_.clearError();
        return;
    }
    lastOpenError_.clear();
    reader_.reset();
    pending_.clear();
    dsr_.reset();
    // Modem lines are a courtesy: a line without them (a pseudo-terminal, a
    // three-wire cable) reports DSR by control frames instead.
    port_.setDataTerminalReady(true);
    port_.clearError();
    dsrTimer_.start();
    onDsrPoll();
    if (port_.isOpen())
        emit PortStateChanged(1);
}

void Kuvcts::StartApi2()
{
    if (port_.isOpen())
        port_.write(cts::controlFrame(cts::StartApi2Request));
}

short Kuvcts::SendMessage(QByteArray& message, short length)
{
    QByteArray body = message.left(qMax<int>(0, length));
    if (!body.isEmpty() && static_cast<unsigned char>(body.at(0)) == cts::Marker)
        body.remove(0, 1);
    // A body that reads as a control frame would switch the interface's mode
    // instead of reaching the telephone system.
    if (cts::isControl(body))
        return -1;
    const QByteArray frame = cts::encodeFrame(body);
    if (frame.isEmpty() || !port_.isOpen())
        return -1;
    return port_.write(frame) == frame.size() ? 0 : -1;
}

void Kuvcts::onReadyRead()
{
    if (!port_.isOpen())
        return;
    const QByteArray data = port_.readAll();
    if (!port_.isOpen())
        return;   // the read failed and closed the port
    const QList<QByteArray> bodies = reader_.feed(data);
    for (const QByteArray& body : bodies)
        pending_.push_back(body);
    if (reader_.partial())
        stallTimer_.start();
    else
        stallTimer_.stop();
    // Hand the messages on from the event loop, not from inside readyRead:
    // the serial port does not announce new bytes again while its readyRead
    // handler runs, and a message handler that pauses must still see the line.
    if (!pending_.empty() && !deliveryPosted_) {
        deliveryPosted_ = true;
        QMetaObject::invokeMethod(this, &Kuvcts::deliver, Qt::QueuedConnection);
    }
}

void Kuvcts::deliver()
{
    // Handlers may wait with event processing, and the next bytes of the line
    // are read inside them: taking each body off the queue before handing it
    // on keeps the messages in the order of the line.
    deliveryPosted_ = false;
    QPointer<Kuvcts> self(this);
    while (self && !pending_.empty()) {
        const QByteArray body = pending_.front();
        pending_.pop_front();
        if (cts::isControl(body)) {
            handleControl(body);
        } else {
            QByteArray message;
            message.reserve(body.size() + 1);
            message.append(static_cast<char>(cts::Marker));
            message.append(body);
            emit MessageReceived(0, message);
        }
    }
}

void Kuvcts::handleControl(const QByteArray& body)
{
    switch (static_cast<unsigned char>(body.at(0))) {
    case cts::Api2Confirm:
        emit PortStateChanged(2);
        break;
    case cts::DsrLostSignal:
        emit DsrLost();
        break;
    case cts::DsrBackSignal:
        emit DsrBack();
        break;
    default:
        break;   // F0 echoed or a control type of a later interface
    }
}

void Kuvcts::onStallTimeout()
{
    reader_.dropPartial();
}

void Kuvcts::onDsrPoll()
{
    if (!port_.isOpen()) {
        dsrTimer_.stop();
        return;
    }
    const QSerialPort::PinoutSignals pins = port_.pinoutSignals();
    if (port_.error() != QSerialPort::NoError) {
        // No modem lines on this device: DSR comes by control frames.
        port_.clearError();
        dsrTimer_.stop();
        return;
    }
    const auto event = dsr_.sample(pins.testFlag(QSerialPort::DataSetReadySignal));
    if (event == DsrWatch::Event::Lost)
        emit DsrLost();
    else if (event == DsrWatch::Event::Back)
        emit DsrBack();
}

void Kuvcts::onError(QSerialPort::SerialPortError error)
{
    if (!port_.isOpen())
        return;
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError)
        closePort(true);
}

void Kuvcts::closePort(bool lost)
{
    stallTimer_.stop();
    dsrTimer_.stop();
    reader_.reset();
    pending_.clear();
    // A deliberate close first lets the last messages (the attendant end) go
    // out: closing drops whatever the port has not written yet.
    if (!lost && port_.bytesToWrite() > 0)
        port_.waitForBytesWritten(CloseFlushMs);
    port_.close();
    port_.clearError();
    QPointer<Kuvcts> self(this);
    emit PortStateChanged(0);
    if (lost && self)
        emit DsrLost();
}

}  // namespace pultora
