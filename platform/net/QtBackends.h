#pragma once
// Inside the network module: the makers of its backends.
#include "platform/net/NetModule.h"

namespace pultora::net {

TcpBackend* newQtTcp(TcpEvents& events);
UdpBackend* newQtUdp(UdpEvents& events);

} // namespace pultora::net
