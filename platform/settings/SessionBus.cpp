#include "platform/settings/SessionBus.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace pultora {

namespace {
const char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";
const QByteArray kNoBus = "disabled:";
}

bool SessionBusNamed()
{
    const QByteArray address = qgetenv(kAddress).trimmed();
    if (!address.isEmpty())
        return address != kNoBus;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

void KeepFromLaunchingASessionBus()
{
    if (!SessionBusNamed())
        qputenv(kAddress, kNoBus);
}

QProcessEnvironment StartEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The block the kernel keeps is the one the process was started with;
    // changes the process made to its own environment are not in it.
    QFile started(QStringLiteral("/proc/self/environ"));
    if (!started.open(QIODevice::ReadOnly))
        return env; // without it, the own environment is all that is known
    const QByteArray prefix = QByteArray(kAddress) + '=';
    env.remove(QString::fromLatin1(kAddress));
    for (const QByteArray& entry : started.readAll().split('\0'))
        if (entry.startsWith(prefix))
            env.insert(QString::fromLatin1(kAddress), QString::fromLocal8Bit(entry.mid(prefix.size())));
    return env;
}

} // namespace pultora
