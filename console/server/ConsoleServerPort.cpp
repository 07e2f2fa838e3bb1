#include "console/server/ConsoleServerPort.h"

#include "platform/net/TcpSocket.h"

namespace pultora {

ConsoleServerPort::ConsoleServerPort(QObject* parent)
    : QObject(parent), m_socket(new net::TcpSocket(this))
{
    connect(m_socket, &net::TcpSocket::connected, this, [this] {
        m_connecting = false;
        m_buffer.clear();
        m_skipping = false;
        emit connected(0, "OK");
    });
    connect(m_socket, &net::TcpSocket::error, this, [this](int code, const QByteArray& description) {
        // An error of an established connection is followed by closed().
        if (!m_connecting)
            return;
        m_connecting = false;
        emit connected(StatusBase + code, description);
    });
    connect(m_socket, &net::TcpSocket::closed, this, [this] {
        m_connecting = false;
        emit disconnected();
    });
    connect(m_socket, &net::TcpSocket::dataArrival, this, [this](qint64) { onData(); });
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
    // A new attempt replaces one still being made.
    if (m_socket->state() != net::TcpSocket::Closed)
        m_socket->close();
    m_connecting = true;
    m_socket->connectTo(RemoteHost, quint16(RemotePort));
}

void ConsoleServerPort::Disconnect()
{
    m_connecting = false;
    m_socket->close();
    m_buffer.clear();
    m_skipping = false;
}

bool ConsoleServerPort::SetDataToSend(const QByteArray& data)
{
    return m_socket->sendData(data);
}

void ConsoleServerPort::onData()
{
    m_buffer += m_socket->getData();
    if (EOL.isEmpty()) {
        const QByteArray text = m_buffer;
        m_buffer.clear();
        if (!text.isEmpty())
            emit dataIn(text, false);
        return;
    }
    // A handler may close this connection (or run a nested event loop that
    // does): take each line out of the buffer before handing it over.
    for (;;) {
        const int end = m_buffer.indexOf(EOL);
        if (end < 0)
            break;
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + EOL.size());
        if (m_skipping) {
            m_skipping = false;
            continue;
        }
        emit dataIn(line, true);
    }
    if (m_buffer.size() > MaxLineLength) {
        const QByteArray part = m_buffer;
        m_buffer.clear();
        const bool first = !m_skipping;
        m_skipping = true;
        if (first)
            emit dataIn(part, false);
    }
}

} // namespace pultora
