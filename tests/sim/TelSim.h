#pragma once
// A simulated telephone system with its IP CTI gateway on one loopback
// address: the UDP service on port 5100, TCP frames on a port of its own,
// a scripted log-on, and the exchange model behind it.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

#include "tests/sim/SimExchange.h"
#include "tests/sim/SimWire.h"

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace telsim {

struct GatewayScript {
    enum class Service { Accept, Reject, AutoDiscover, Silent };
    Service service = Service::Accept;
    quint16 acceptPort = 0;   // port named in the accept; 0 = the gateway's own TCP port
    QByteArray user = "12";
    QByteArray password = "secret";
    QByteArray appConstant = "TARNELCT";
    int logonReply = -1;      // -1: 0 when user and digest match, else 0x1107 / 0x1108
    bool pingFirst = true;    // ping on connect; register is answered with the log-on id
    QByteArray logonId = QByteArray::fromHex("0001"); // payload of the log-on id frame
};

struct Datagram {
    QByteArray data;
    QHostAddress from;
    quint16 port = 0;
};

class TelSim : public QObject {
    Q_OBJECT
public:
    explicit TelSim(const QHostAddress& address, quint16 servicePort = 5100, QObject* parent = nullptr);
    ~TelSim() override;

    bool start();
    QHostAddress address() const { return address_; }
    quint16 tcpPort() const;

    GatewayScript script;
    SimExchange exchange;

    // The expected digest, worked out here from the script.
    QByteArray expectedDigest() const;

    // What the console sent.
    QList<Datagram> datagrams;
    QList<QByteArray> frames;           // whole TCP frames, header included
    QList<QByteArray> attendantIn;      // payloads of attendant-data frames
    bool loggedOn() const { return loggedOn_; }
    bool connected() const;
    bool streamBroken() const { return cutter_.broken(); }
    // Bytes written to the console that the system has not yet taken.
    qint64 unsentBytes() const;

    // Gateway actions.
    void sendFrame(int id, const QByteArray& payload = QByteArray());
    void sendAttendant(const QByteArray& message);          // one attendant-data frame
    void sendAttendant(const QList<QByteArray>& messages);  // one frame each, written together
    void sendRaw(const QByteArray& bytes);                  // straight onto the stream
    void closeConnection();                                 // link-close frame, then close
    void dropConnection();                                  // close without a frame

    // Exchange actions that report to the console.
    void offerCall(int ref, int portA, const QByteArray& number, int callType = 1);
    void reportLineState(int port, int state);

signals:
    void datagramReceived();
    void frameReceived(int id);
    void connectionClosed();

private:
    void onDatagram();
    void onConnection();
    void onData();
    void handleFrame(const QByteArray& frame);

    QHostAddress address_;
    quint16 servicePort_;
    QUdpSocket* udp_;
    QTcpServer* server_;
    QPointer<QTcpSocket> peer_;
    StreamCutter cutter_;
    bool loggedOn_ = false;
};

} // namespace telsim
