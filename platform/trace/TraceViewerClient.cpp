#include "platform/trace/TraceViewerClient.h"

#include "platform/trace/RuntimeDir.h"

#include <QLocalSocket>

namespace pultora {

TraceViewerClient::TraceViewerClient(QString socketPath)
    : m_path(socketPath.isEmpty() ? DefaultSocketPath() : std::move(socketPath))
{
}

TraceViewerClient::~TraceViewerClient() = default;

QString TraceViewerClient::DefaultSocketPath()
{
    return UserSocketPath(QStringLiteral("MyIncomingMessage"));
}

bool TraceViewerClient::connected()
{
    if (m_socket && m_socket->state() == QLocalSocket::ConnectedState)
        return true;
    m_socket = std::make_unique<QLocalSocket>();
    m_socket->connectToServer(m_path, QIODevice::WriteOnly);
    // A local connection is made at once or not at all.
    return m_socket->waitForConnected(100);
}

bool TraceViewerClient::write(const QByteArray& line)
{
    if (!connected())
        return false;
    QByteArray out = line.isEmpty() ? QByteArray(" ") : line;
    out.replace('\r', ' ').replace('\n', ' ');
    out += '\n';
    if (m_socket->write(out) != out.size()) {
        m_socket.reset();
        return false;
    }
    m_socket->flush();
    return true;
}

}
