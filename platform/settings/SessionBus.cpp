#include "platform/settings/SessionBus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace pultora {

namespace {
const QByteArray kNoBus = "disabled:";
}

bool SessionBusNamed()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS").trimmed();
    if (!address.isEmpty())
        return address != kNoBus;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

void KeepFromLaunchingASessionBus()
{
    if (!SessionBusNamed())
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
}

} // namespace pultora
