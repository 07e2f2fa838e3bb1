#include "platform/trace/TraceViewerClient.h"

#include "platform/net/LocalStream.h"
#include "platform/trace/RuntimeDir.h"

#include <QFile>
#include <unistd.h>

namespace pultora {

TraceViewerClient::TraceViewerClient(QString socketPath)
    : m_path(socketPath.isEmpty() ? DefaultSocketPath() : std::move(socketPath))
{
}

TraceViewerClient::~TraceViewerClient()
{
    drop();
}

void TraceViewerClient::drop()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString TraceViewerClient::DefaultSocketPath()
{
    return UserSocketPath(QStringLiteral("MyIncomingMessage"));
}

bool TraceViewerClient::connected()
{
    if (m_fd < 0) {
        // A local connection is made at once or not at all; a viewer that
        // takes no line for that long is given up, not waited for.
        m_fd = net::connectLocal(QFile::encodeName(m_path), 100, 0);
    }
    return m_fd >= 0;
}

bool TraceViewerClient::write(const QByteArray& line)
{
    if (!connected())
        return false;
    QByteArray out = line.isEmpty() ? QByteArray(" ") : line;
    out.replace('\r', ' ').replace('\n', ' ');
    out += '\n';
    if (!net::sendAll(m_fd, out)) {
        drop();
        return false;
    }
    return true;
}

}
