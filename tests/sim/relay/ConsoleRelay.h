#pragma once
// A console server for the tests: consoles connect their sending connection
// to the base port and their receiving connection to the base port + 1; every
// line that arrives on a sending connection goes to the receiving connections
// of the other consoles (a receiving connection belongs to the oldest sending
// connection from the same address that has none yet).
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace telsim {

class ConsoleRelay : public QObject {
    Q_OBJECT
public:
    explicit ConsoleRelay(const QHostAddress& address, QObject* parent = nullptr);
    ~ConsoleRelay() override;

    // Listens on port and port + 1; port 0 picks a free pair.
    bool start(quint16 port = 0);
    quint16 port() const { return port_; }
    QHostAddress address() const { return address_; }

    int sendingConnections() const;
    int receivingConnections() const;

    // Every line that came in, in order, as "<console>:<line>", consoles
    // numbered from 1 in the order their sending connections arrived.
    QList<QByteArray> lines;

    // Writes raw bytes to every receiving connection (lines must carry their line feed).
    void broadcast(const QByteArray& bytes);
    // Closes every connection from the server's side; listening goes on.
    void dropAll();

signals:
    void lineRelayed(const QByteArray& line);
    void connectionsChanged();

private:
    struct Console {
        int id = 0;
        QPointer<QTcpSocket> out;  // the console's sending connection
        QPointer<QTcpSocket> in;   // its receiving connection
        QByteArray buffer;
    };
    void onSending();
    void onReceiving();
    void onData(QTcpSocket* socket);
    void forget(QTcpSocket* socket);

    QHostAddress address_;
    quint16 port_ = 0;
    QTcpServer* outServer_;
    QTcpServer* inServer_;
    QList<Console> consoles_;
    QList<QPointer<QTcpSocket>> strayIn_;
    int nextId_ = 1;
};

} // namespace telsim
