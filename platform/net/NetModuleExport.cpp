// The network module's one export: its backends' makers, for the version of
// the interfaces this program was built with.
#include "platform/net/QtBackends.h"

#include <QAbstractSocket>

namespace {
static_assert(int(pultora::net::UnknownSocketError) == int(QAbstractSocket::UnknownSocketError));
static_assert(int(pultora::net::HostNotFoundError) == int(QAbstractSocket::HostNotFoundError));
static_assert(int(pultora::net::SocketAccessError) == int(QAbstractSocket::SocketAccessError));

const pultora::net::ModuleApi kApi{&pultora::net::newQtTcp, &pultora::net::newQtUdp};
} // namespace

extern "C" __attribute__((visibility("default"))) const pultora::net::ModuleApi* pultora_net_module(int version)
{
    return version == pultora::net::kModuleVersion ? &kApi : nullptr;
}
