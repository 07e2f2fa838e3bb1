/*
 * Passes text lines between consoles that each hold two TCP connections. A sending connection
 * creates a console entry, and a receiving one is attached to a waiting entry or kept as a stray,
 * so the order of arrival decides the pairing. Incoming bytes collect in the entry's own buffer
 * until a line feed completes a line, which is then logged and written to the other consoles and
 * the strays. Sockets are held through QPointer, because they may be deleted while an entry still
 * refers to them.
 */
#include "tests/sim/relay/ConsoleRelay.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace telsim {

ConsoleRelay::ConsoleRelay(const QHostAddress& address, QObject* parent)
    : QObject(parent), address_(address), outServer_(new QTcpServer(this)), inServer_(new QTcpServer(this))
{
    connect(outServer_, &QTcpServer::newConnection, this, &ConsoleRelay::onSending);
    connect(inServer_, &QTcpServer::newConnection, this, &ConsoleRelay::onReceiving);
}

ConsoleRelay::~ConsoleRelay()
{
    // Sockets still open must not call forget while this object is being torn down.
    for (Console& c : consoles_) {
        if (c.out)
            c.out->disconnect(this);
        if (c.in)
            c.in->disconnect(this);
    }
    for (auto& s : strayIn_)
        if (s)
            s->disconnect(this);
}

bool ConsoleRelay::start(quint16 port)
{
    if (port != 0)
        return outServer_->listen(address_, port) && inServer_->listen(address_, quint16(port + 1));
    // A free pair: try the ports the system hands out until the next one is free too.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!outServer_->listen(address_, 0))
            return false;
        const quint16 p = outServer_->serverPort();
        // Port 65535 has no successor: adding 1 would wrap to 0, which asks the system for an
        // arbitrary port instead of the neighbour.
        if (p < 65535 && inServer_->listen(address_, quint16(p + 1))) {
            port_ = p;
            return true;
        }
        // The first listener has to be closed before the next attempt can listen on a new port.
        outServer_->close();
    }
    return false;
}

int ConsoleRelay::sendingConnections() const
{
    int n = 0;
    for (const Console& c : consoles_)
        n += c.out && c.out->state() == QAbstractSocket::ConnectedState;
    return n;
}

int ConsoleRelay::receivingConnections() const
{
    int n = 0;
    for (const Console& c : consoles_)
        n += c.in && c.in->state() == QAbstractSocket::ConnectedState;
    for (const auto& s : strayIn_)
        n += s && s->state() == QAbstractSocket::ConnectedState;
    return n;
}

void ConsoleRelay::onSending()
{
    if (port_ == 0)
        port_ = outServer_->serverPort();
    while (QTcpSocket* s = outServer_->nextPendingConnection()) {
        Console c;
        // Numbers are not reused, even after dropAll, so a console that reconnects appears in the
        // log under a new number.
        c.id = nextId_++;
        c.out = s;
        consoles_.append(c);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { forget(s); });
    }
    emit connectionsChanged();
}

void ConsoleRelay::onReceiving()
{
    while (QTcpSocket* s = inServer_->nextPendingConnection()) {
        bool paired = false;
        for (Console& c : consoles_) {
            // Entries are in order of arrival, so the first match is the oldest. A receiving
            // connection that comes before its sending one becomes a stray and is not paired
            // later.
            if (!c.in && c.out && c.out->peerAddress() == s->peerAddress()) {
                c.in = s;
                paired = true;
                break;
            }
        }
        if (!paired)
            strayIn_.append(s);
        // Input on a receiving connection is discarded so that it does not pile up. The socket is
        // its own context here, so disconnecting it from the relay leaves this handler in place.
        connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { forget(s); });
    }
    emit connectionsChanged();
}

void ConsoleRelay::onData(QTcpSocket* socket)
{
    for (Console& c : consoles_) {
        if (c.out != socket)
            continue;
        c.buffer += socket->readAll();
        // With "ab\ncd" in the buffer, "ab" is relayed and "cd" waits for its line feed.
        for (int end = c.buffer.indexOf('\n'); end >= 0; end = c.buffer.indexOf('\n')) {
            const QByteArray line = c.buffer.left(end);
            c.buffer.remove(0, end + 1);
            lines.append(QByteArray::number(c.id) + ":" + line);
            for (Console& other : consoles_)
                if (other.id != c.id && other.in && other.in->state() == QAbstractSocket::ConnectedState)
                    other.in->write(line + "\n");
            // A stray has no known console, so it gets the lines of all of them.
            for (auto& s : strayIn_)
                if (s && s->state() == QAbstractSocket::ConnectedState)
                    s->write(line + "\n");
            emit lineRelayed(line);
        }
        return;
    }
}

void ConsoleRelay::broadcast(const QByteArray& bytes)
{
    for (Console& c : consoles_)
        if (c.in && c.in->state() == QAbstractSocket::ConnectedState)
            c.in->write(bytes);
    for (auto& s : strayIn_)
        if (s && s->state() == QAbstractSocket::ConnectedState)
            s->write(bytes);
}

void ConsoleRelay::dropAll()
{
    QList<QPointer<QTcpSocket>> all;
    for (Console& c : consoles_) {
        all << c.out << c.in;
    }
    all << strayIn_;
    // The lists are emptied and the signals cut before closing, so forget does not run for each
    // socket and connectionsChanged is emitted once.
    consoles_.clear();
    strayIn_.clear();
    for (auto& s : all) {
        if (!s)
            continue;
        s->disconnect(this);
        s->close();
        s->deleteLater();
    }
    emit connectionsChanged();
}

void ConsoleRelay::forget(QTcpSocket* socket)
{
    // Walking backwards keeps removeAt from shifting entries not yet visited.
    for (int i = consoles_.size() - 1; i >= 0; --i) {
        Console& c = consoles_[i];
        if (c.in == socket)
            c.in = nullptr;
        if (c.out == socket) {
            // Losing the sending connection ends the console, so its receiving one is closed too,
            // with signals cut first to avoid re-entering forget. Losing only the receiving
            // connection keeps the entry, free for a new one.
            if (c.in) {
                c.in->disconnect(this);
                c.in->close();
                c.in->deleteLater();
            }
            consoles_.removeAt(i);
        }
    }
    strayIn_.removeAll(QPointer<QTcpSocket>(socket));
    socket->deleteLater();
    emit connectionsChanged();
}

} // namespace telsim
