#include "platform/trace/RuntimeDir.h"

#include <QDir>
#include <QStandardPaths>

namespace pultora {

QString UserRuntimeDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/runtime-pultora");
    QDir().mkpath(dir);
    return dir;
}

QString UserSocketPath(const QString& name)
{
    return UserRuntimeDir() + QLatin1Char('/') + name;
}

}
