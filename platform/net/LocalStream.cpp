/*
 * Connects to a local stream server with time limits and sends whole buffers to it. The limits are
 * set on the socket by connectLocal(), so sendAll() relies on them and has no clock of its own.
 */
#include "platform/net/LocalStream.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace pultora::net {

namespace {

timeval limit(int ms)
{
    // 1500 ms becomes 1 s and 500000 µs.
    return timeval{ms / 1000, (ms % 1000) * 1000};
}

} // namespace

bool localAddress(const QByteArray& path, sockaddr_un& a)
{
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, so that a zero byte from the memset is left to end
    // it.
    if (path.isEmpty() || size_t(path.size()) >= sizeof a.sun_path)
        return false;
    std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
    return true;
}

int connectLocal(const QByteArray& path, int sendTimeoutMs, int receiveTimeoutMs)
{
    sockaddr_un a{};
    if (!localAddress(path, a))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Set before connect(), because the send limit also bounds the wait for a full backlog.
    const timeval send = limit(sendTimeoutMs), receive = limit(receiveTimeoutMs);
    int rc = ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send) == 0
                     && ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive) == 0
                 ? 0
                 : -1;
    if (rc == 0) {
        do
            rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        while (rc != 0 && errno == EINTR);
    }
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const QByteArray& data)
{
    for (qsizetype sent = 0; sent < data.size();) {
        // With MSG_NOSIGNAL a vanished peer gives an error here instead of a SIGPIPE that would
        // end the program.
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A send limit that runs out also ends here; part of the data may have gone out by then.
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace pultora::net
