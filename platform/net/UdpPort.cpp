#include "platform/net/UdpPort.h"

namespace pultora::net {

UdpPort::UdpPort(QObject* parent) : QObject(parent) {}

UdpPort::~UdpPort() = default;

void UdpPort::udpDataIn(const QByteArray& datagram, const QByteArray& sourceAddress, quint16 sourcePort)
{
    emit dataIn(datagram, sourceAddress, sourcePort);
}

void UdpPort::udpError(int code, const QByteArray& description) { emit error(code, description); }

bool UdpPort::active() const
{
    return socket_ && socket_->bound();
}

quint16 UdpPort::localPort() const
{
    return active() ? socket_->localPort() : 0;
}

void UdpPort::setActive(bool on)
{
    if (on == active())
        return;
    // Off, or a socket left over from a failed bind. A handler of one of its
    // datagrams may be switching it off: the backend goes when it is safe.
    socket_.reset();
    if (!on)
        return;
    QByteArray why;
    const ModuleApi* api = module(&why);
    if (!api) {
        emit error(UnknownSocketError, why);
        return;
    }
    std::unique_ptr<UdpBackend, Disposer> s(api->newUdp(*this));
    int code = 0;
    QByteArray text;
    if (!s->bind(code, text)) {
        s.reset();
        emit error(code, text);
        return;
    }
    socket_ = std::move(s);
}

bool UdpPort::send(const QByteArray& datagram)
{
    if (!active()) {
        emit error(SocketAccessError, "UDP port is not active");
        return false;
    }
    const qint64 sent = socket_->send(datagram, remoteHost_.trimmed(), remotePort_);
    if (sent < 0) {
        emit error(HostNotFoundError, "remote host is not an address: " + remoteHost_);
        return false;
    }
    return sent == datagram.size();
}

} // namespace pultora::net
