/*
 * Turns the byte stream of a TCP socket into line events in their order of arrival. receive
 * collects bytes, cuts them at EOL and queues the lines in m_received; handOver raises them as
 * dataIn in time slices, so a flood of lines does not hold up the event loop. The end of the
 * connection joins the same queue, behind lines still waiting. Connect and Disconnect empty buffer
 * and queue, so events never cross from one connection to the next.
 */
#include "console/server/ConsoleServerPort.h"

#include "platform/net/TcpSocket.h"

#include <chrono>

namespace pultora {

ConsoleServerPort::ConsoleServerPort(QObject* parent)
    : QObject(parent), m_socket(new net::TcpSocket(this))
{
    setSliceClock({});
    // A single shot with interval 0 fires once control is back in the event loop, which lets other
    // events in between two slices.
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &ConsoleServerPort::handOver);
    connect(m_socket, &net::TcpSocket::connected, this, [this] {
        m_connecting = false;
        forgetReceived();
        emit connected(0, "OK");
    });
    connect(m_socket, &net::TcpSocket::error, this, [this](int code, const QByteArray& description) {
        // An error of an established connection is followed by closed().
        if (!m_connecting)
            return;
        // Cleared before the signal, because a handler may call Connect at once, which sets it
        // again.
        m_connecting = false;
        emit connected(StatusBase + code, description);
    });
    connect(m_socket, &net::TcpSocket::closed, this, [this] {
        m_connecting = false;
        if (m_received.isEmpty()) {
            emit disconnected();
            return;
        }
        // Lines are still waiting, so the end is queued behind them and handOver raises
        // disconnected() after the last one.
        m_received.append({QByteArray(), false, true});
    });
    connect(m_socket, &net::TcpSocket::dataArrival, this, [this](qint64) { receive(m_socket->getData()); });
}

void ConsoleServerPort::setSliceClock(Clock clock)
{
    // An empty clock selects the steady clock, which changes of the system time do not affect.
    m_clock = clock ? std::move(clock) : Clock([] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    });
}

void ConsoleServerPort::forgetReceived()
{
    m_buffer.clear();
    m_skipping = false;
    m_received.clear();
    m_nextSlice.stop();
}

ConsoleServerPort::~ConsoleServerPort()
{
    m_socket->disconnect(this);
}

bool ConsoleServerPort::Connected() const
{
    return m_socket->state() == net::TcpSocket::Connected;
}

void ConsoleServerPort::Connect()
{
    // A new attempt replaces one still being made, and nothing of an earlier
    // connection (its last lines, its end) is handed over after it.
    if (m_socket->state() != net::TcpSocket::Closed)
        m_socket->close();
    forgetReceived();
    m_connecting = true;
    m_socket->connectTo(RemoteHost, quint16(RemotePort));
}

void ConsoleServerPort::Disconnect()
{
    m_connecting = false;
    m_socket->close();
    // Drops waiting lines and a queued end too, so closing from this side is not followed by
    // disconnected().
    forgetReceived();
}

bool ConsoleServerPort::SetDataToSend(const QByteArray& data)
{
    return m_socket->sendData(data);
}

void ConsoleServerPort::receive(const QByteArray& bytes)
{
    m_buffer += bytes;
    // Without an EOL, bytes are passed on as they come, marked as not ending a line.
    if (EOL.isEmpty()) {
        const QByteArray text = m_buffer;
        m_buffer.clear();
        if (!text.isEmpty())
            m_received.append({text, false, false});
        handOver();
        return;
    }
    // A line may come in pieces: "SI1;21" and then "4\nUA;2" yield the line "SI1;214", and "UA;2"
    // stays buffered for the next bytes.
    for (;;) {
        const int end = m_buffer.indexOf(EOL);
        if (end < 0)
            break;
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + EOL.size());
        // This is the tail of an overlong line whose beginning was already reported; it is thrown
        // away and normal reading resumes behind it.
        if (m_skipping) {
            m_skipping = false;
            continue;
        }
        m_received.append({line, true, false});
    }
    // Bounds the memory a line without end can take. The first overflow is queued as an unfinished
    // piece; later ones of the same line are dropped silently until its EOL arrives.
    if (m_buffer.size() > MaxLineLength) {
        const QByteArray part = m_buffer;
        m_buffer.clear();
        const bool first = !m_skipping;
        m_skipping = true;
        if (first)
            m_received.append({part, false, false});
    }
    handOver();
}

void ConsoleServerPort::handOver()
{
    // A handler may close this connection (or run a nested event loop that
    // does, or that hands over lines itself): each event is taken out of the
    // list before it is raised.
    const qint64 start = m_clock();
    for (bool first = true; !m_received.isEmpty(); first = false) {
        // The first event of a call is raised whatever the clock says, so each slice makes
        // progress; the rest wait for the timer once SliceMs is used up.
        if (!first && m_clock() - start >= SliceMs) {
            m_nextSlice.start();
            return;
        }
        const Received r = m_received.takeFirst();
        if (r.closed)
            emit disconnected();
        else
            emit dataIn(r.text, r.endOfLine);
    }
}

} // namespace pultora
