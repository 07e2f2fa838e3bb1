// The module's TCP socket: a QTcpSocket reported in the front's terms.
#include "platform/net/QtBackends.h"
#include "platform/net/TcpSocket.h"

#include <QTcpSocket>

namespace pultora::net {
namespace {

// Passes the socket's signals to the front through events_, which is null once the front has let
// go.
class QtTcpBackend : public QObject, public TcpBackend {
public:
    explicit QtTcpBackend(TcpEvents& events) : events_(&events)
    {
        connect(&socket_, &QTcpSocket::connected, this, [this] {
            if (events_)
                events_->tcpConnected();
        });
        connect(&socket_, &QTcpSocket::readyRead, this, [this] {
            // Reports everything unread, not just what is new: with 100 bytes left from before and
            // 50 more, the front is told 150.
            if (events_)
                events_->tcpDataArrival(socket_.bytesAvailable());
        });
        connect(&socket_, &QTcpSocket::disconnected, this, [this] {
            if (events_)
                events_->tcpDisconnected();
        });
        connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            if (events_ && e != QAbstractSocket::RemoteHostClosedError)
                events_->tcpError(int(e), socket_.errorString().toLocal8Bit());
        });
        connect(&socket_, &QTcpSocket::bytesWritten, this, [this](qint64) {
            // bytesWritten comes for each part that goes out. If 10000 bytes leave as 6000 and
            // 4000, the first signal finds 4000 waiting and stays silent, and the second finds 0
            // and reports completion.
            if (events_ && socket_.bytesToWrite() == 0)
                events_->tcpSendComplete();
        });
    }

    // May be called from inside one of the handlers above, when the front is destroyed in answer
    // to an event. So deletion is left to the event loop, and the signals are cut before abort(),
    // whose disconnection would otherwise still be signalled.
    void dispose() override
    {
        events_ = nullptr;
        socket_.disconnect(this);
        socket_.abort();
        deleteLater();
    }

    int state() const override
    {
        // Qt numbers its states differently (its ConnectedState is 3, the front's Connected is 7),
        // so they are mapped by name and not cast.
        switch (socket_.state()) {
        case QAbstractSocket::UnconnectedState: return TcpSocket::Closed;
        case QAbstractSocket::HostLookupState: return TcpSocket::ResolvingHost;
        case QAbstractSocket::ConnectingState: return TcpSocket::Connecting;
        case QAbstractSocket::ConnectedState: return TcpSocket::Connected;
        case QAbstractSocket::BoundState: return TcpSocket::Open;
        case QAbstractSocket::ListeningState: return TcpSocket::Listening;
        case QAbstractSocket::ClosingState: return TcpSocket::Closing;
        }
        return TcpSocket::Error;
    }

    void connectTo(const QByteArray& host, quint16 port) override
    {
        socket_.connectToHost(QString::fromLatin1(host), port);
    }

    // Gives the number of bytes Qt took into its buffer. TcpSocket::sendData() compares it with
    // the size, so success there means queued, not delivered.
    qint64 write(const QByteArray& data) override { return socket_.write(data); }

    qint64 bytesAvailable() const override { return socket_.bytesAvailable(); }

    void setReadBufferSize(qint64 bytes) override { socket_.setReadBufferSize(bytes); }

    QByteArray read(qint64 maxLen) override { return maxLen < 0 ? socket_.readAll() : socket_.read(maxLen); }

    void close() override
    {
        if (socket_.state() == QAbstractSocket::UnconnectedState)
            return;
        // disconnectFromHost() lets pending bytes go out first; abort() drops them, so it is left
        // to sockets that are not in the connected state.
        if (socket_.state() == QAbstractSocket::ConnectedState)
            socket_.disconnectFromHost();
        else
            socket_.abort();
    }

private:
    TcpEvents* events_;
    QTcpSocket socket_;
};

} // namespace

TcpBackend* newQtTcp(TcpEvents& events)
{
    return new QtTcpBackend(events);
}

} // namespace pultora::net
