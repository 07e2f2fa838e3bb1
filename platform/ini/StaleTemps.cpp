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

bool isTempOf(const char* name, const QByteArray& base)
{
    const QByteArray n(name);
    if (n.size() != base.size() + 1 + kTempChars || !n.startsWith(base) || n[base.size()] != '.')
        return false;
    bool lower = false, upper = false, digit = false;
    for (qsizetype i = base.size() + 1; i < n.size(); ++i) {
        const char c = n[i];
        if (c >= 'a' && c <= 'z')
            lower = true;
        else if (c >= 'A' && c <= 'Z')
            upper = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    // The six are drawn at random from letters of both cases and digits. Six
    // of one kind are far more likely a name a person gave a copy ("backup",
    // "BACKUP", a date "202412"), which must not go; the one temp file in a
    // hundred that draws them so is left.
    return int(lower) + int(upper) + int(digit) >= 2;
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
