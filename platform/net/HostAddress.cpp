/*
 * Turns host text into numeric address text by way of getaddrinfo(). Both public functions trim
 * their input and share lookUp(), which has textOf() write the first result; they differ in the
 * family asked for and in AI_NUMERICHOST, which rules out a name lookup. Failures come back as an
 * empty array.
 */
#include "platform/net/HostAddress.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace pultora::net {
namespace {

QByteArray textOf(const sockaddr* a, socklen_t len)
{
    if (a->sa_family == AF_INET6) {
        const auto* six = reinterpret_cast<const sockaddr_in6*>(a);
        if (IN6_IS_ADDR_V4MAPPED(&six->sin6_addr)) {
            char v4[INET_ADDRSTRLEN];
            // The IPv4 part of a mapped address is the last 4 of its 16 bytes, hence index 12.
            if (!inet_ntop(AF_INET, &six->sin6_addr.s6_addr[12], v4, sizeof v4))
                return QByteArray();
            return QByteArray(v4);
        }
    }
    char host[NI_MAXHOST];
    if (getnameinfo(a, len, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
        return QByteArray();
    return QByteArray(host);
}

QByteArray lookUp(const QByteArray& host, int family, int flags)
{
    // getaddrinfo() reads a C string: a null byte inside would cut the name short and look up
    // another one.
    if (host.isEmpty() || host.contains('\0'))
        return QByteArray();
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = family;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = flags;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || !found)
        return QByteArray();
    const QByteArray text = textOf(found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    return text;
}

} // namespace

QByteArray NumericAddress(const QByteArray& text)
{
    return lookUp(text.trimmed(), AF_UNSPEC, AI_NUMERICHOST);
}

QByteArray ResolveIpv4(const QByteArray& name)
{
    return lookUp(name.trimmed(), AF_INET, 0);
}

} // namespace pultora::net
