/*
 * Makes random temporary names beside a file and later finds and deletes the abandoned ones. The
 * maker and the matcher must agree on marker, length and alphabet, or leftovers would go
 * unrecognised and stay.
 */
#include "platform/ini/StaleTemps.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pultora::ini {

namespace {

const QByteArray kMarker(".pultora-save-");
constexpr int kRandomChars = 6;
const char kRandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isTempOf(const char* name, const QByteArray& base)
{
    const QByteArray n(name);
    const qsizetype random = base.size() + kMarker.size();
    // The length must fit exactly: for "a.ini" that is 5 + 14 + 6 = 25 bytes.
    if (n.size() != random + kRandomChars || !n.startsWith(base) || n.mid(base.size(), kMarker.size()) != kMarker)
        return false;
    for (qsizetype i = random; i < n.size(); ++i) {
        if (!isLetterOrDigit(n[i]))
            return false;
    }
    return true;
}

} // namespace

QString saveTempPath(const QString& path)
{
    QString random;
    // sizeof counts the closing zero, so 63 - 1 gives indexes 0 to 61, the 62 letters and digits.
    for (int i = 0; i < kRandomChars; ++i)
        random += QLatin1Char(kRandomAlphabet[QRandomGenerator::global()->bounded(int(sizeof kRandomAlphabet) - 1)]);
    return path + QString::fromLatin1(kMarker) + random;
}

int removeStaleTemps(const QString& path)
{
    const QFileInfo file(path);
    const QByteArray base = QFile::encodeName(file.fileName());
    if (base.isEmpty())
        return 0;
    DIR* dir = ::opendir(QFile::encodeName(file.absolutePath()).constData());
    if (!dir)
        return 0;
    // This descriptor belongs to dir and is closed with it. Checking and unlinking relative to it
    // keeps both in the folder being listed.
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        if (!isTempOf(e->d_name, base))
            continue;
        struct stat st{};
        // A link is examined as itself, so it fails the regular-file test below and stays.
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A modification time in the future gives a negative age, which counts as fresh.
        const time_t age = now - st.st_mtime;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && age >= StaleTempSeconds
            && ::unlinkat(dirFd, e->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace pultora::ini
