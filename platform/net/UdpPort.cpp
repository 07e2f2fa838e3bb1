#include "platform/net/UdpPort.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace pultora::net {

UdpPort::UdpPort(QObject* parent) : QObject(parent) {}

UdpPort::~UdpPort()
{
    if (socket_)
        socket_->disconnect(this);
}

bool UdpPort::active() const
{
    return socket_ && socket_->state() == QAbstractSocket::BoundState;
}

quint16 UdpPort::localPort() const
{
    return active() ? socket_->localPort() : 0;
}

void UdpPort::setActive(bool on)
{
    if (on == active())
        return;
    if (!on) {
        socket_->disconnect(this);
        socket_->close();
        socket_->deleteLater();
        socket_ = nullptr;
        return;
    }
    if (socket_) { // a socket left over from a failed bind
        socket_->deleteLater();
        socket_ = nullptr;
    }
    auto* s = new QUdpSocket(this);
    if (!s->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        const int code = int(s->error());
        const QByteArray text = s->errorString().toLocal8Bit();
        delete s;
        emit error(code, text);
        return;
    }
    socket_ = s;
    connect(s, &QUdpSocket::readyRead, this, &UdpPort::readPending);
    connect(s, &QUdpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
        emit error(int(e), s->errorString().toLocal8Bit());
    });
}

bool UdpPort::send(const QByteArray& datagram)
{
    if (!active()) {
        emit error(int(QAbstractSocket::SocketAccessError), "UDP port is not active");
        return false;
    }
    const QHostAddress to(QString::fromLatin1(remoteHost_.trimmed()));
    if (to.isNull()) {
        emit error(int(QAbstractSocket::HostNotFoundError), "remote host is not an address: " + remoteHost_);
        return false;
    }
    return socket_->writeDatagram(datagram, to, remotePort_) == datagram.size();
}

void UdpPort::readPending()
{
    // The socket may be switched off by a handler of an earlier datagram.
    while (socket_ && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_->receiveDatagram();
        QHostAddress from = d.senderAddress();
        bool mapped = false;
        const quint32 v4 = from.toIPv4Address(&mapped);
        if (mapped)
            from = QHostAddress(v4);
        emit dataIn(d.data(), from.toString().toLatin1(), quint16(d.senderPort()));
    }
}

} // namespace pultora::net
