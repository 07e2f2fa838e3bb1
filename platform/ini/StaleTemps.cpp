#include "platform/ini/StaleTemps.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pultora::ini {

namespace {

constexpr int kTempChars = 6;

bool isAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isTempOf(const char* name, const QByteArray& base)
{
    const QByteArray n(name);
    if (n.size() != base.size() + 1 + kTempChars || !n.startsWith(base) || n[base.size()] != '.')
        return false;
    for (qsizetype i = base.size() + 1; i < n.size(); ++i) {
        if (!isAlnum(n[i]))
            return false;
    }
    return true;
}

} // namespace

int removeStaleTemps(const QString& path)
{
    const QFileInfo file(path);
    const QByteArray base = QFile::encodeName(file.fileName());
    if (base.isEmpty())
        return 0;
    DIR* dir = ::opendir(QFile::encodeName(file.absolutePath()).constData());
    if (!dir)
        return 0;
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (!isTempOf(e->d_name, base))
            continue;
        struct stat st{};
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const time_t age = now - st.st_mtime;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && age >= StaleTempSeconds
            && ::unlinkat(dirFd, e->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace pultora::ini
