#pragma once
// One TCP connection of the console-server link, in the manner of a port
// control: connect and disconnect by a flag, a connected event that carries a
// status code (0 success; a failed attempt reports its error the same way), a
// disconnected event when the peer or the network ends the connection, and
// received text handed over line by line at the line end.
#include <QByteArray>
#include <QObject>

namespace pultora {
namespace net {
class TcpSocket;
}

class ConsoleServerPort : public QObject {
    Q_OBJECT
public:
    // A line longer than this without its line end is handed over unfinished
    // (end-of-line flag false) and the rest of it up to the line end skipped.
    static constexpr int MaxLineLength = 256;
    // Failed attempts report this plus the socket layer's error number: 0 stays success.
    static constexpr int StatusBase = 10000;

    explicit ConsoleServerPort(QObject* parent = nullptr);
    ~ConsoleServerPort() override;

    bool Connected() const;
    // Starts a connection to RemoteHost:RemotePort; the outcome arrives as connected().
    void Connect();
    // Closes from this side, also an attempt still being made; raises no event.
    void Disconnect();

    QByteArray RemoteHost;
    int RemotePort = 0;
    // Received text is split here; empty: handed over as it comes, flag false.
    QByteArray EOL;

    // Sends the bytes while connected; false otherwise.
    bool SetDataToSend(const QByteArray& data);

signals:
    void connected(int statusCode, const QByteArray& description);
    void disconnected();
    void dataIn(const QByteArray& text, bool endOfLine);

private:
    void onData();

    net::TcpSocket* m_socket;
    bool m_connecting = false;
    bool m_skipping = false;
    QByteArray m_buffer;
};

} // namespace pultora
