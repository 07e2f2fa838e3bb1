#pragma once
// One TCP connection of the console-server link, in the manner of a port
// control: connect and disconnect by a flag, a connected event that carries a
// status code (0 success; a failed attempt reports its error the same way), a
// disconnected event when the peer or the network ends the connection, and
// received text handed over line by line at the line end.
//
// Lines are handed over in slices of about SliceMs, the event loop running
// between two slices: a burst of thousands of lines keeps the window answering.
// A disconnection from the other side is reported after the lines that came
// before it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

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
    // The longest a slice of received lines goes on before the event loop runs
    // again (a line already handed over is not interrupted).
    static constexpr int SliceMs = 4;
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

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

    // Bytes as they come from the connection: split into lines and handed
    // over (the connection's data event calls this).
    void receive(const QByteArray& bytes);
    // What the slices are measured with; empty: the steady clock.
    void setSliceClock(Clock clock);
    // Lines received and not yet handed over.
    qsizetype waitingLines() const { return m_received.size(); }

signals:
    void connected(int statusCode, const QByteArray& description);
    void disconnected();
    void dataIn(const QByteArray& text, bool endOfLine);

private:
    // One event still to be raised: a line (whole or unfinished) or the
    // other side's disconnection.
    struct Received {
        QByteArray text;
        bool endOfLine = false;
        bool closed = false;
    };

    void handOver();
    void forgetReceived();

    net::TcpSocket* m_socket;
    bool m_connecting = false;
    bool m_skipping = false;
    QByteArray m_buffer;
    QList<Received> m_received;
    QTimer m_nextSlice;
    Clock m_clock;
};

} // namespace pultora
