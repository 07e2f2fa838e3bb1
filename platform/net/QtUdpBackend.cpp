// The module's UDP port: a QUdpSocket bound on every IPv4 address.
#include "platform/net/QtBackends.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace pultora::net {
namespace {

// Lives from a front's setActive(true) until that front drops it; a new activation makes a new
// backend, so bind() runs once on each.
class QtUdpBackend : public QObject, public UdpBackend {
public:
    explicit QtUdpBackend(UdpEvents& events) : events_(&events) {}

    // May run inside udpDataIn(), with readPending() still on the stack. Clearing events_ ends
    // that loop, and deleteLater() keeps the object alive until it has returned.
    void dispose() override
    {
        events_ = nullptr;
        socket_.disconnect(this);
        socket_.close();
        deleteLater();
    }

    bool bind(int& code, QByteArray& description) override
    {
        // Port 0 lets the system choose a free port, which localPort() then tells.
        if (!socket_.bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
            code = int(socket_.error());
            description = socket_.errorString().toLocal8Bit();
            return false;
        }
        // Connected only after the bind has succeeded, so a failed bind is reported once, through
        // code and description, and not through udpError() as well.
        connect(&socket_, &QUdpSocket::readyRead, this, &QtUdpBackend::readPending);
        connect(&socket_, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            if (events_)
                events_->udpError(int(e), socket_.errorString().toLocal8Bit());
        });
        return true;
    }

    bool bound() const override { return socket_.state() == QAbstractSocket::BoundState; }

    quint16 localPort() const override { return socket_.localPort(); }

    qint64 send(const QByteArray& datagram, const QByteArray& host, quint16 port) override
    {
        // Parses numeric addresses only; a host name gives a null address and is not looked up.
        const QHostAddress to(QString::fromLatin1(host));
        if (to.isNull())
            return -1;
        return socket_.writeDatagram(datagram, to, port);
    }

private:
    // Takes all waiting datagrams in one go, since readyRead does not come again while one is left
    // unread.
    void readPending()
    {
        // A handler of an earlier datagram may switch the port off.
        while (events_ && socket_.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket_.receiveDatagram();
            QHostAddress from = d.senderAddress();
            bool mapped = false;
            // The flag is also true for a plain IPv4 sender, whose address is then rebuilt
            // unchanged; other IPv6 senders keep their own text.
            const quint32 v4 = from.toIPv4Address(&mapped);
            if (mapped)
                from = QHostAddress(v4);
            events_->udpDataIn(d.data(), from.toString().toLatin1(), quint16(d.senderPort()));
        }
    }

    UdpEvents* events_;
    QUdpSocket socket_;
};

} // namespace

UdpBackend* newQtUdp(UdpEvents& events)
{
    return new QtUdpBackend(events);
}

} // namespace pultora::net
