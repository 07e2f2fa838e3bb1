/*
 * Tells whether a session bus is there, refuses one by overwriting the process's own bus variable,
 * and undoes that for child processes. The environment carries the state: the refusal saves the
 * starting value in a second variable, from which StartEnvironment restores it.
 */
#include "platform/settings/SessionBus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace pultora {

namespace {
const char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";
const QByteArray kNoBus = "disabled:";
const QByteArray kUnset = "unset";
const QByteArray kSet = "set:";
}

bool SessionBusNamed()
{
    const QByteArray address = qgetenv(kAddress).trimmed();
    // A set address decides alone, so after a refusal the socket below is not looked at.
    if (!address.isEmpty())
        return address != kNoBus;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

void KeepFromLaunchingASessionBus()
{
    if (SessionBusNamed())
        return;
    // Refused already by this process: what it was started with is kept.
    const bool refusedBefore = qgetenv(kAddress) == kNoBus && qEnvironmentVariableIsSet(SessionBusAsStarted);
    // Saving again would record our own "disabled:" as the starting value. A variable set but
    // empty is kept as "set:", distinct from "unset".
    if (!refusedBefore)
        qputenv(SessionBusAsStarted, qEnvironmentVariableIsSet(kAddress) ? kSet + qgetenv(kAddress) : kUnset);
    qputenv(kAddress, kNoBus);
}

QProcessEnvironment StartEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asStarted = QString::fromLatin1(SessionBusAsStarted);
    if (!env.contains(asStarted))
        return env;
    const QByteArray kept = qgetenv(SessionBusAsStarted);
    // A child inheriting the record could take it for its own.
    env.remove(asStarted);
    // A bus the process named for itself after the refusal is its to give.
    if (qgetenv(kAddress) != kNoBus)
        return env;
    const QString address = QString::fromLatin1(kAddress);
    if (kept.startsWith(kSet))
        env.insert(address, QString::fromLocal8Bit(kept.mid(kSet.size())));
    else
        env.remove(address);
    return env;
}

} // namespace pultora
