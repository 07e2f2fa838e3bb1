#include "platform/ini/IniFile.h"
#include "platform/ini/StaleTemps.h"
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pultora::ini {

std::optional<IniDocument> loadIniFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.exists())
        return IniDocument();
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return IniDocument::parse(bytes);
}

bool saveIniFile(const QString& path, const IniDocument& doc)
{
    return saveIniBytes(path, doc.serialize());
}

namespace {

// The file a save replaces: a link is followed, so the link stays and its
// target gets the new text.
QString replacedFile(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

bool saveIniBytes(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QString target = replacedFile(path);
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat old{};
    const bool exists = ::stat(nativeTarget.constData(), &old) == 0;
    // A file its owner made read-only is not replaced behind their back.
    if (exists && (!S_ISREG(old.st_mode) || ::access(nativeTarget.constData(), W_OK) != 0))
        return false;
    removeStaleTemps(target);

    QByteArray temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = QFile::encodeName(saveTempPath(target));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The new file keeps the permissions of the one it replaces; a new one
    // gets what the umask allows, as any file the user makes.
    bool ok = (!exists || ::fchmod(fd, old.st_mode & 0777) == 0) && writeAll(fd, bytes)
              && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // An interrupted write leaves the old file whole: only a complete file
    // takes its place.
    if (!ok || ::rename(temp.constData(), nativeTarget.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

} // namespace pultora::ini
