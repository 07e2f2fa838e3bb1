/*
 * Plays the gateway's end of two links: UDP, where datagrams are recorded and service requests
 * answered, and TCP, which carries the log-on and the attendant messages of one console. The TCP
 * listener must be up before a request is accepted, because the reply names its port by default.
 * Stream bytes pass from onData through the cutter to handleFrame, which checks the log-on and
 * hands data payloads to the exchange; the answers go back on the same socket. The script is read
 * at the moment of each reply, so changing it affects the next step.
 */
#include "tests/sim/TelSim.h"

#include <QCryptographicHash>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace telsim {

namespace {
enum Id { Close = 0, Register = 1, LogonId = 2, UserSend = 7, UserReply = 8, Ping = 15, Data = 22 };
}

TelSim::TelSim(const QHostAddress& address, quint16 servicePort, QObject* parent)
    : QObject(parent), address_(address), servicePort_(servicePort), udp_(new QUdpSocket(this)),
      server_(new QTcpServer(this))
{
    connect(udp_, &QUdpSocket::readyRead, this, &TelSim::onDatagram);
    connect(server_, &QTcpServer::newConnection, this, &TelSim::onConnection);
}

TelSim::~TelSim()
{
    // Cuts the socket's signals first, so that a disconnect during teardown cannot reach the
    // handlers here.
    if (peer_)
        peer_->disconnect(this);
}

bool TelSim::start()
{
    // Not shared: a second gateway on the same address must fail to start,
    // not silently take half of the datagrams.
    return udp_->bind(address_, servicePort_, QUdpSocket::DontShareAddress) && server_->listen(address_, 0);
}

quint16 TelSim::tcpPort() const
{
    return server_->serverPort();
}

bool TelSim::connected() const
{
    return peer_ && peer_->state() == QAbstractSocket::ConnectedState;
}

qint64 TelSim::unsentBytes() const
{
    return peer_ ? peer_->bytesToWrite() : 0;
}

QByteArray TelSim::expectedDigest() const
{
    // The password is followed directly by the constant, with no separator. The result is 32
    // lowercase hex characters, which fit the 40-byte digest field of the log-on.
    return QCryptographicHash::hash(script.password + script.appConstant, QCryptographicHash::Md5).toHex();
}

void TelSim::onDatagram()
{
    while (udp_->hasPendingDatagrams()) {
        const QNetworkDatagram d = udp_->receiveDatagram();
        datagrams << Datagram{d.data(), d.senderAddress(), quint16(d.senderPort())};
        const QByteArray& data = d.data();
        // Offset 8 is where the header carries its id. Datagrams of another size or id are
        // recorded and signalled but get no reply.
        const bool request = data.size() == 140 && readBe16(data, 8) == 3;
        if (request) {
            QByteArray reply;
            switch (script.service) {
            case GatewayScript::Service::Accept:
                reply = udpReply(1, be16(script.acceptPort ? script.acceptPort : tcpPort()));
                break;
            case GatewayScript::Service::Reject:
                reply = udpReply(2, be16(0));
                break;
            case GatewayScript::Service::AutoDiscover:
                reply = udpReply(5, be16(0));
                break;
            case GatewayScript::Service::Silent:
                break;
            }
            if (!reply.isEmpty())
                udp_->writeDatagram(reply, d.senderAddress(), quint16(d.senderPort()));
        }
        emit datagramReceived();
    }
}

void TelSim::onConnection()
{
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        if (peer_) { // one console at a time
            s->abort();
            s->deleteLater();
            continue;
        }
        peer_ = s;
        // A partial frame or a broken state left by the previous connection would spoil the new
        // stream.
        cutter_ = StreamCutter();
        loggedOn_ = false;
        connect(s, &QTcpSocket::readyRead, this, &TelSim::onData);
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            if (peer_ == s) {
                peer_ = nullptr;
                loggedOn_ = false;
            }
            s->deleteLater();
            emit connectionClosed();
        });
        // With the ping first, the log-on id goes out only once the console sends its register
        // frame.
        if (script.pingFirst)
            sendFrame(Ping);
        else
            sendFrame(LogonId, script.logonId);
    }
}

void TelSim::onData()
{
    if (!peer_)
        return;
    cutter_.append(peer_->readAll());
    QByteArray frame;
    // One read may hold several frames or only part of one, so every complete frame is taken
    // before returning.
    while (cutter_.next(&frame))
        handleFrame(frame);
}

void TelSim::handleFrame(const QByteArray& frame)
{
    frames << frame;
    const int id = readBe16(frame, 8);
    const QByteArray payload = frame.mid(12);
    switch (id) {
    case Register:
        sendFrame(LogonId, script.logonId);
        break;
    case UserSend: {
        QByteArray user = payload.left(40);
        // User and digest are 40-byte fields that end at the first zero byte; a field without one
        // counts in full. "12" followed by 38 zeros is therefore compared as "12".
        user.truncate(user.indexOf('\0') < 0 ? user.size() : user.indexOf('\0'));
        QByteArray digest = payload.mid(40, 40);
        digest.truncate(digest.indexOf('\0') < 0 ? digest.size() : digest.indexOf('\0'));
        int code = script.logonReply;
        // The user is checked before the digest, so when both are wrong the reply is 0x1107. A
        // scripted code of 0 or more skips both checks, and 0 then logs on whoever asks.
        if (code < 0)
            code = user != script.user ? 0x1107 : digest != expectedDigest() ? 0x1108 : 0;
        sendFrame(UserReply, be16(code));
        loggedOn_ = code == 0;
        break;
    }
    case Data:
        // Recorded even before log-on, so a test can see data sent too early; the exchange is
        // asked only after a successful log-on.
        attendantIn << payload;
        if (loggedOn_)
            sendAttendant(exchange.take(payload));
        break;
    case Close:
        if (peer_)
            peer_->disconnectFromHost();
        break;
    default:
        break;
    }
    emit frameReceived(id);
}

void TelSim::sendFrame(int id, const QByteArray& payload)
{
    sendRaw(tcpFrame(id, payload));
}

void TelSim::sendAttendant(const QByteArray& message)
{
    sendRaw(tcpFrame(Data, message));
}

void TelSim::sendAttendant(const QList<QByteArray>& messages)
{
    // Joined into one write, so that several frames can reach the console in a single read.
    QByteArray all;
    for (const QByteArray& m : messages)
        all += tcpFrame(Data, m);
    if (!all.isEmpty())
        sendRaw(all);
}

void TelSim::sendRaw(const QByteArray& bytes)
{
    if (peer_)
        peer_->write(bytes);
}

void TelSim::closeConnection()
{
    // The frame is queued before the disconnect, which lets pending bytes go out before the socket
    // closes.
    sendFrame(Close, be16(0));
    if (peer_)
        peer_->disconnectFromHost();
}

void TelSim::dropConnection()
{
    if (peer_)
        peer_->disconnectFromHost();
}

void TelSim::offerCall(int ref, int portA, const QByteArray& number, int callType)
{
    sendAttendant(exchange.offerCall(ref, portA, number, callType));
}

void TelSim::reportLineState(int port, int state)
{
    // A port the exchange knows gets its new state before the report is built; an unknown port is
    // reported all the same.
    if (exchange.ports.contains(port))
        exchange.ports[port].lineState = state;
    sendAttendant(exchange.lineState(port, state));
}

} // namespace telsim
