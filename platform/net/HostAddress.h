#pragma once
// Host addresses as text, without the network module: the IP CTI link names
// its gateway by address or host name and knows it again in an answer.
#include <QByteArray>

namespace pultora::net {

// The usual text of a numeric IPv4 or IPv6 address, an IPv4-mapped IPv6
// address written as IPv4; empty when text is no address.
QByteArray NumericAddress(const QByteArray& text);

// The first IPv4 address the host name resolves to, as text; empty when it
// resolves to none. Blocks while the name is looked up.
QByteArray ResolveIpv4(const QByteArray& name);

} // namespace pultora::net
