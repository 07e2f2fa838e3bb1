#include "platform/net/TcpSocket.h"

#include <QMetaObject>

namespace pultora::net {

TcpSocket::TcpSocket(QObject* parent) : QObject(parent) {}

TcpSocket::~TcpSocket() = default;

void TcpSocket::tcpConnected() { emit connected(); }

void TcpSocket::tcpDataArrival(qint64 bytesTotal) { emit dataArrival(bytesTotal); }

void TcpSocket::tcpDisconnected()
{
    if (!closingLocally_)
        emit closed();
}

void TcpSocket::tcpError(int code, const QByteArray& description) { emit error(code, description); }

void TcpSocket::tcpSendComplete() { emit sendComplete(); }

int TcpSocket::state() const
{
    return socket_ ? socket_->state() : Closed;
}

void TcpSocket::connectTo(const QByteArray& host, quint16 port)
{
    closingLocally_ = false;
    if (!socket_) {
        QByteArray why;
        const ModuleApi* api = module(&why);
        if (!api) {
            // Later, as a failed connection is reported: the caller is still in its own call.
            QMetaObject::invokeMethod(this, [this, why] { emit error(UnknownSocketError, why); }, Qt::QueuedConnection);
            return;
        }
        socket_.reset(api->newTcp(*this));
        socket_->setReadBufferSize(readBufferSize_);
    }
    socket_->connectTo(host, port);
}

bool TcpSocket::sendData(const QByteArray& data)
{
    if (state() != Connected)
        return false;
    return socket_->write(data) == data.size();
}

void TcpSocket::setReadBufferSize(qint64 bytes)
{
    readBufferSize_ = bytes;
    if (socket_)
        socket_->setReadBufferSize(bytes);
}

qint64 TcpSocket::bytesReceived() const
{
    return socket_ ? socket_->bytesAvailable() : 0;
}

QByteArray TcpSocket::getData(qint64 maxLen)
{
    return socket_ ? socket_->read(maxLen) : QByteArray();
}

void TcpSocket::close()
{
    // Stays set until the next connect: the disconnection that follows a
    // graceful close (after the pending bytes went out) is ours, not the peer's.
    closingLocally_ = true;
    if (socket_)
        socket_->close();
}

} // namespace pultora::net
