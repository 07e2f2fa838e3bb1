#include "platform/trace/RuntimeDir.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pultora {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the folder is not one only this user may enter; empty when it is. A
// link is not followed: whoever may change the link may change the folder.
QString refusal(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("%1 cannot be used: %2").arg(path, systemError(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(path);
    if ((st.st_mode & 07777) != 0700)
        return QStringLiteral("%1 may be entered by other users (mode %2, not 0700)")
            .arg(path, QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
    return QString();
}

} // namespace

RuntimeDir FindUserRuntimeDir()
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString sessionRefused;
    if (!session.isEmpty()) {
        sessionRefused = refusal(session);
        if (sessionRefused.isEmpty())
            return {session, QString()};
    }
    // Named by the id, not the name: a user renamed keeps the folder, and no
    // name can be made to look like another user's.
    const QString own = QDir::tempPath() + QStringLiteral("/pultora-runtime-") + QString::number(::geteuid());
    const QByteArray ownPath = QFile::encodeName(own);
    QString problem;
    if (::mkdir(ownPath.constData(), 0700) == 0)
        ::chmod(ownPath.constData(), 0700);   // what a narrow umask took off
    else if (errno != EEXIST)
        problem = QStringLiteral("%1 cannot be made: %2").arg(own, systemError(errno));
    if (problem.isEmpty())
        problem = refusal(own);
    if (problem.isEmpty())
        return {own, QString()};
    if (!sessionRefused.isEmpty())
        problem = QStringLiteral("XDG_RUNTIME_DIR ") + sessionRefused + QStringLiteral("; ") + problem;
    return {QString(), problem};
}

QString UserRuntimeDir()
{
    return FindUserRuntimeDir().path;
}

QString UserSocketPath(const QString& name)
{
    const QString dir = UserRuntimeDir();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

}
