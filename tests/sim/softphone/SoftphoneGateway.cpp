/*
 * Takes one TCP peer at a time, cuts its byte stream into message bodies and sends back whatever
 * the system callback returns for each, framed, over the same connection. A body is stored in
 * messages and announced before system is asked, so a listener sees it ahead of the answer.
 * Sending without a connected peer does nothing.
 */
#include "tests/sim/softphone/SoftphoneGateway.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace pultora::sim {

SoftphoneGateway::SoftphoneGateway(QObject* parent) : QObject(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &SoftphoneGateway::onConnection);
}

SoftphoneGateway::~SoftphoneGateway() = default;

bool SoftphoneGateway::listen(const QHostAddress& address, quint16 port)
{
    return server_->listen(address, port);
}

quint16 SoftphoneGateway::port() const { return server_->serverPort(); }

// Call this after listen(): with port 0 the real port is known only once the server listens.
QByteArray SoftphoneGateway::gatekeeperAddress() const
{
    return server_->serverAddress().toString().toLatin1() + ':' + QByteArray::number(port());
}

bool SoftphoneGateway::connected() const
{
    return peer_ && peer_->state() == QAbstractSocket::ConnectedState;
}

void SoftphoneGateway::onConnection()
{
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        // peer_ empties itself when the old socket is deleted, which happens in the event loop
        // after its disconnect; until then a newcomer is cut off.
        if (peer_) {
            s->abort();
            s->deleteLater();
            continue;
        }
        peer_ = s;
        // A new peer starts with an empty deframer, so half a frame left by the last one cannot
        // run into its first message.
        deframer_ = SimDeframer();
        connect(s, &QTcpSocket::readyRead, this, &SoftphoneGateway::onReadyRead);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        emit peerConnected();
    }
}

void SoftphoneGateway::onReadyRead()
{
    if (!peer_)
        return;
    for (const QByteArray& body : deframer_.take(peer_->readAll())) {
        messages.append(body);
        emit messageReceived(body);
        if (system)
            sendMessages(system(body));
    }
}

void SoftphoneGateway::sendMessage(const QByteArray& message) { sendMessages({message}); }

void SoftphoneGateway::sendMessages(const QList<QByteArray>& list)
{
    if (!connected())
        return;
    QByteArray out;
    // The frames are joined so that all answers to one message go out in a single write, in list
    // order.
    for (const QByteArray& m : list)
        out += simFrame(m);
    peer_->write(out);
}

void SoftphoneGateway::drop()
{
    if (peer_)
        peer_->abort();
}

}  // namespace pultora::sim
