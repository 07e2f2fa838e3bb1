#include "platform/trace/TraceViewerClient.h"

#include "platform/trace/RuntimeDir.h"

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
    if (m_socket && m_socket->connected())
        return true;
    m_socket.reset();
    const net::ModuleApi* api = net::module();
    if (!api)
        return false;
    m_socket.reset(api->newLocalClient());
    // A local connection is made at once or not at all.
    return m_socket->connectTo(m_path, 100);
}

bool TraceViewerClient::write(const QByteArray& line)
{
    if (!connected())
        return false;
    QByteArray out = line.isEmpty() ? QByteArray(" ") : line;
    out.replace('\r', ' ').replace('\n', ' ');
    out += '\n';
    if (!m_socket->write(out)) {
        m_socket.reset();
        return false;
    }
    return true;
}

}
