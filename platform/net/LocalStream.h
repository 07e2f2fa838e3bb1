#pragma once
// Local (AF_UNIX) stream sockets on the system's calls alone: the window raise
// and the trace viewer speak a line or two to another program of this user,
// which needs no Qt Network.
#include <QByteArray>

struct sockaddr_un;

namespace pultora::net {

// The address of path; false when path is empty or too long for one.
bool localAddress(const QByteArray& path, sockaddr_un& address);
// A socket connected to the stream server at path, or -1. A send waits at
// most sendTimeoutMs and a receive at most receiveTimeoutMs (0: no limit); a
// listener whose backlog is full is waited for within the send limit.
int connectLocal(const QByteArray& path, int sendTimeoutMs, int receiveTimeoutMs);
// Sends all of data; false when the peer is gone or did not take it in time.
bool sendAll(int fd, const QByteArray& data);

} // namespace pultora::net
