#include "platform/ini/IniFile.h"
#include "platform/ini/SaveTarget.h"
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

bool saveIniBytes(const QString& path, const QByteArray& bytes, const SaveWatch& watch)
{
    if (path.isEmpty())
        return false;
    // A link stays a link and its target gets the new text; a link that
    // leads nowhere is not replaced by a file.
    const std::optional<QString> target = saveTargetOf(path);
    if (!target)
        return false;
    const QByteArray nativeTarget = QFile::encodeName(*target);
    struct stat old{};
    const bool exists = ::stat(nativeTarget.constData(), &old) == 0;
    // A file its owner made read-only is not replaced behind their back.
    if (exists && (!S_ISREG(old.st_mode) || ::access(nativeTarget.constData(), W_OK) != 0))
        return false;
    removeStaleTemps(*target);

    // Whoever opens the temporary file keeps reading what is written to it
    // later, so it starts as its owner's alone and never allows more than
    // the file it replaces. A new file gets what the umask allows, as any
    // file the user makes.
    const mode_t made = exists ? (old.st_mode & 0700) : 0666;
    QByteArray temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = QFile::encodeName(saveTempPath(*target));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, made);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    if (watch)
        watch(fd);
    bool ok = true;
    if (exists) {
        // The old file's group before its mode, so that the group bits open
        // the file only to that group. A group the user is not in cannot be
        // given; the file then stays in the group it was made with.
        if (::fchown(fd, uid_t(-1), old.st_gid) == 0 && watch)
            watch(fd);
        ok = ::fchmod(fd, old.st_mode & 0777) == 0;
        if (ok && watch)
            watch(fd);
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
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
