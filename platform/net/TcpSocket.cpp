#include "platform/net/TcpSocket.h"

#include <QTcpSocket>

namespace pultora::net {

TcpSocket::TcpSocket(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this))
{
    connect(socket_, &QTcpSocket::connected, this, &TcpSocket::connected);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { emit dataArrival(socket_->bytesAvailable()); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (!closingLocally_)
            emit closed();
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError)
            emit error(int(e), socket_->errorString().toLocal8Bit());
    });
    connect(socket_, &QTcpSocket::bytesWritten, this, [this](qint64) {
        if (socket_->bytesToWrite() == 0)
            emit sendComplete();
    });
}

TcpSocket::~TcpSocket()
{
    socket_->disconnect(this);
}

int TcpSocket::state() const
{
    switch (socket_->state()) {
    case QAbstractSocket::UnconnectedState: return Closed;
    case QAbstractSocket::HostLookupState: return ResolvingHost;
    case QAbstractSocket::ConnectingState: return Connecting;
    case QAbstractSocket::ConnectedState: return Connected;
    case QAbstractSocket::BoundState: return Open;
    case QAbstractSocket::ListeningState: return Listening;
    case QAbstractSocket::ClosingState: return Closing;
    }
    return Error;
}

void TcpSocket::connectTo(const QByteArray& host, quint16 port)
{
    closingLocally_ = false;
    socket_->connectToHost(QString::fromLatin1(host), port);
}

bool TcpSocket::sendData(const QByteArray& data)
{
    if (state() != Connected)
        return false;
    return socket_->write(data) == data.size();
}

qint64 TcpSocket::bytesReceived() const
{
    return socket_->bytesAvailable();
}

QByteArray TcpSocket::getData(qint64 maxLen)
{
    return maxLen < 0 ? socket_->readAll() : socket_->read(maxLen);
}

void TcpSocket::close()
{
    // Stays set until the next connect: the disconnection that follows a
    // graceful close (after the pending bytes went out) is ours, not the peer's.
    closingLocally_ = true;
    if (socket_->state() == QAbstractSocket::UnconnectedState)
        return;
    if (socket_->state() == QAbstractSocket::ConnectedState)
        socket_->disconnectFromHost();
    else
        socket_->abort(); // a connection still being made is given up
}

} // namespace pultora::net
