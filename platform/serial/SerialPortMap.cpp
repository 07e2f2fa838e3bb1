/*
 * Reads device overrides per port index from an INI file's SerialPorts section and answers lookups
 * from them, falling back to a numbered default device for an index without one.
 */
#include "platform/serial/SerialPortMap.h"

#include <QFile>
#include <QStandardPaths>

namespace pultora {

QString SerialPortMap::platformFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/Pultora/platform.ini");
}

SerialPortMap SerialPortMap::fromFile(const QString& path)
{
    SerialPortMap map;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return map;
    // Section and key names are matched without regard to case, as in every
    // other profile file of the system; values are device paths taken as written.
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const int close = line.indexOf(']');
            // A header without its closing bracket is taken to the end of the line; for
            // "[SerialPorts]" close is 12, so 11 characters are kept.
            const QByteArray name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare("SerialPorts", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = line.indexOf('=');
        // Skips lines without "=" (-1) and those with nothing before it (0).
        if (eq <= 0)
            continue;
        bool ok = false;
        const int index = line.left(eq).trimmed().toInt(&ok);
        const QString device = QString::fromLocal8Bit(line.mid(eq + 1).trimmed());
        // An unusable line is dropped without ending the read, and a repeated index keeps its last
        // device, since setDevice replaces the earlier entry.
        if (ok && index >= 0 && !device.isEmpty())
            map.setDevice(index, device);
    }
    return map;
}

QString SerialPortMap::device(int index) const
{
    if (index < 0)
        return {};
    const auto it = devices_.constFind(index);
    if (it != devices_.constEnd())
        return *it;
    return QStringLiteral("/dev/ttyS%1").arg(index);
}

}  // namespace pultora
