#include "platform/shell/WindowRaise.h"

#include "platform/net/LocalStream.h"
#include "platform/trace/RuntimeDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pultora {

namespace {
const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "ok\n";
// A line is read up to 63 bytes; a peer that sends more without a line end
// asks for nothing we know.
constexpr int kMaxLine = 63;

// The first line of buf (through its LF, at most kMaxLine bytes) taken out of
// it; empty while no whole line is there.
QByteArray takeLine(QByteArray& buf)
{
    const qsizetype end = buf.indexOf('\n');
    if (end < 0 && buf.size() < kMaxLine)
        return QByteArray();
    const qsizetype n = end < 0 ? kMaxLine : qMin<qsizetype>(end + 1, kMaxLine);
    const QByteArray line = buf.left(n);
    buf.remove(0, n);
    return line;
}

} // namespace

namespace raise_detail {

// One asking program: reads its request lines and answers each; closed when
// it has asked nothing for the idle time.
class RaiseConnection : public QObject {
public:
    RaiseConnection(int fd, int idleMs, WindowRaiseServer* server, std::function<void()> raise)
        : QObject(server), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this), m_raise(std::move(raise))
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &RaiseConnection::onReadable);
        m_idle.setSingleShot(true);
        m_idle.setInterval(idleMs);
        connect(&m_idle, &QTimer::timeout, this, &RaiseConnection::finish);
        m_idle.start();
    }
    ~RaiseConnection() override { closeHandle(); }

    bool open() const { return m_fd >= 0; }
    // Its file handle is given back at once, not when the object goes.
    void finish()
    {
        m_idle.stop();
        closeHandle();
        deleteLater();
    }

private:
    void closeHandle()
    {
        if (m_fd < 0)
            return;
        m_notifier.setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
    }

    void onReadable()
    {
        char chunk[256];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0) {
            finish();
            return;
        }
        m_buffer.append(chunk, n);
        for (QByteArray line = takeLine(m_buffer); !line.isEmpty(); line = takeLine(m_buffer)) {
            if (line != kRequest) {
                finish();
                return;
            }
            ::send(m_fd, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            m_idle.start();
            m_raise();
            if (!open())
                return;
        }
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_idle;
    std::function<void()> m_raise;
    QByteArray m_buffer;
};

} // namespace raise_detail

WindowRaiseServer::WindowRaiseServer(const WindowRaiseLimits& limits, QObject* parent)
    : QObject(parent), m_limits(limits)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(m_limits.restMs);
    connect(&m_rest, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
    });
}

WindowRaiseServer::~WindowRaiseServer()
{
    close();
}

QString WindowRaiseServer::SocketPath(const QByteArray& title)
{
    // Titles may hold "/" or be long: the socket is named by a digest.
    const QByteArray digest = QCryptographicHash::hash(title, QCryptographicHash::Sha1).toHex().left(20);
    return UserSocketPath(QStringLiteral("pultora-window-") + QString::fromLatin1(digest));
}

void WindowRaiseServer::close()
{
    m_rest.stop();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_path.constData());
    }
}

bool WindowRaiseServer::listen(const QByteArray& title)
{
    close();
    m_path = QFile::encodeName(SocketPath(title));
    sockaddr_un final{};
    if (!net::localAddress(m_path, final))
        return false;

    // The socket is made owner-only in a private folder beside its place and
    // then moved there, so it is never reachable with looser permissions.
    QByteArray staging = QFile::encodeName(QFileInfo(QFile::decodeName(m_path)).absolutePath()) + "/.pultora-raise-XXXXXX";
    if (!::mkdtemp(staging.data()))
        return false;
    const QByteArray temp = staging + "/s";
    sockaddr_un bound{};
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool ok = fd >= 0 && net::localAddress(temp, bound) && ::bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) == 0
              && ::chmod(temp.constData(), S_IRWXU) == 0 && ::listen(fd, 50) == 0;
    if (ok) {
        // A socket left by a program that died is replaced: the caller holds the instance lock.
        ::unlink(m_path.constData());
        ok = ::rename(temp.constData(), m_path.constData()) == 0;
    }
    ::unlink(temp.constData());
    ::rmdir(staging.constData());
    if (!ok) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WindowRaiseServer::onConnection);
    return true;
}

void WindowRaiseServer::onConnection()
{
    for (;;) {
        const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays queued, and the notifier would report
                // it again at once for as long as no handle is free.
                m_notifier->setEnabled(false);
                m_rest.start();
            }
            return;
        }
        admit(c);
    }
}

void WindowRaiseServer::admit(int fd)
{
    m_connections.removeIf([](const QPointer<raise_detail::RaiseConnection>& c) { return !c || !c->open(); });
    while (!m_connections.isEmpty() && m_connections.size() >= m_limits.maxConnections)
        m_connections.takeFirst()->finish();
    m_connections.append(new raise_detail::RaiseConnection(fd, m_limits.idleMs, this, [this] { emit raiseRequested(); }));
}

bool Activate_Window(const QByteArray& title)
{
    // A local connection is made at once unless the listener's backlog is
    // full; the send time-out bounds that wait too.
    const int fd = net::connectLocal(QFile::encodeName(WindowRaiseServer::SocketPath(title)), 1000, 2000);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (!net::sendAll(fd, kRequest))
        return false;

    QByteArray buffer;
    for (;;) {
        const QByteArray line = takeLine(buffer);
        if (!line.isEmpty())
            return line == kAnswer;
        char chunk[64];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // closed, or no answer within the time-out
        buffer.append(chunk, n);
    }
}

}
