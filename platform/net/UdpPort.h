#pragma once
// A UDP port in the manner of a port control: a remote host and port set once,
// an active flag that binds and unbinds, one datagram per send, and an event
// per datagram received with the sender's address.
#include <QByteArray>
#include <QObject>
#include <memory>

#include "platform/net/NetModule.h"

namespace pultora::net {

// The network module is opened the first time the port is made active; when
// it cannot be, error() says so and the port stays inactive.
class UdpPort : public QObject, private UdpEvents {
    Q_OBJECT
public:
    explicit UdpPort(QObject* parent = nullptr);
    ~UdpPort() override;

    void setRemoteHost(const QByteArray& host) { remoteHost_ = host; }
    QByteArray remoteHost() const { return remoteHost_; }
    void setRemotePort(quint16 port) { remotePort_ = port; }
    quint16 remotePort() const { return remotePort_; }

    // Active binds an ephemeral local port on every IPv4 address; inactive
    // closes it. A bind failure leaves the port inactive and emits error().
    void setActive(bool on);
    bool active() const;
    quint16 localPort() const;

    // One datagram to the remote host and port. False (and error()) when the
    // port is inactive, the host is not an address, or the send fails.
    bool send(const QByteArray& datagram);

signals:
    void dataIn(const QByteArray& datagram, const QByteArray& sourceAddress, quint16 sourcePort);
    void error(int code, const QByteArray& description);

private:
    void udpDataIn(const QByteArray& datagram, const QByteArray& sourceAddress, quint16 sourcePort) override;
    void udpError(int code, const QByteArray& description) override;

    std::unique_ptr<UdpBackend, Disposer> socket_;
    QByteArray remoteHost_;
    quint16 remotePort_ = 0;
};

} // namespace pultora::net
