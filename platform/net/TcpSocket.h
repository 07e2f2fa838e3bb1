#pragma once
// A TCP client socket in the manner of a socket control: a numeric state
// (0 closed ... 7 connected), data-arrival, close, error and send-complete
// events, and received bytes taken by count.
#include <QByteArray>
#include <QObject>
#include <memory>

#include "platform/net/NetModule.h"

namespace pultora::net {

// The network module is opened by the first connectTo(); when it cannot be,
// error() says so and the socket stays closed.
class TcpSocket : public QObject, private TcpEvents {
    Q_OBJECT
public:
    enum State {
        Closed = 0,
        Open = 1,
        Listening = 2,
        ConnectionPending = 3,
        ResolvingHost = 4,
        HostResolved = 5,
        Connecting = 6,
        Connected = 7,
        Closing = 8,
        Error = 9,
    };

    explicit TcpSocket(QObject* parent = nullptr);
    ~TcpSocket() override;

    int state() const;
    void connectTo(const QByteArray& host, quint16 port);
    // Sends when connected; false otherwise.
    bool sendData(const QByteArray& data);
    // At most this many received bytes are held (0: no bound); beyond them the
    // socket reads nothing more, so the peer's sending is held back by TCP.
    void setReadBufferSize(qint64 bytes);
    qint64 bytesReceived() const;
    // Takes up to maxLen received bytes; all of them when maxLen is negative.
    QByteArray getData(qint64 maxLen = -1);
    // Closes from this side; does not raise closed().
    void close();

signals:
    void connected();
    void dataArrival(qint64 bytesTotal);
    void closed(); // the peer closed the connection or it was lost
    void error(int code, const QByteArray& description);
    void sendComplete();

private:
    void tcpConnected() override;
    void tcpDataArrival(qint64 bytesTotal) override;
    void tcpDisconnected() override;
    void tcpError(int code, const QByteArray& description) override;
    void tcpSendComplete() override;

    std::unique_ptr<TcpBackend, Disposer> socket_;
    bool closingLocally_ = false;
    qint64 readBufferSize_ = 0;
};

} // namespace pultora::net
