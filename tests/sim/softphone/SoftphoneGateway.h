#pragma once
// The simulated telephone system's side of the fake softphone's relay: it
// listens on a loopback address, takes the attendant data that the console
// sends through the softphone and answers through the same connection.
#include "tests/sim/serial/SimFrames.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace pultora::sim {

class SoftphoneGateway : public QObject {
    Q_OBJECT
public:
    explicit SoftphoneGateway(QObject* parent = nullptr);
    ~SoftphoneGateway() override;

    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    // The address to give the softphone as its gatekeeper: host:port.
    QByteArray gatekeeperAddress() const;

    // The telephone system: takes a message (without marker), returns its answers.
    std::function<QList<QByteArray>(const QByteArray&)> system;

    QList<QByteArray> messages;   // attendant messages from the console, without marker
    bool connected() const;

    void sendMessage(const QByteArray& message);
    void sendMessages(const QList<QByteArray>& list);
    void drop();

signals:
    void messageReceived(const QByteArray& message);
    void peerConnected();

private:
    void onConnection();
    void onReadyRead();

    QTcpServer* server_;
    QPointer<QTcpSocket> peer_;
    SimDeframer deframer_;
};

}  // namespace pultora::sim
