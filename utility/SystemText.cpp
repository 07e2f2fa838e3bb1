/*
 * Gathers facts about the system and the running program and shapes them into the texts that the
 * exports return. The functions keep no state, and those that shape text work only on their
 * arguments, so they can be tried with made-up versions and paths.
 */
#include "utility/SystemText.h"
#include <QString>
#include <QSysInfo>
#include <climits>
#include <unistd.h>

namespace pultora::kuv {

OsVersion currentOsVersion()
{
    OsVersion v;
    v.platformId = 2;
    v.major = 10;
    v.minor = 0;
    v.servicePack = QSysInfo::prettyProductName().toUtf8();
    return v;
}

QByteArray winVersionText(const OsVersion& v)
{
    if (v.platformId == 1) {
        if (v.minor == 10)
            return "W98";
        if (v.minor == 90)
            return "ME";
        // Minor versions 10 and 90 are already dealt with, so this takes 0 to 9; others, such as
        // 20, give the empty text.
        if (v.minor < 10)
            return "W95";
        return QByteArray();
    }
    if (v.platformId == 2) {
        if (v.major == 3)
            return "NT 3.51 " + v.servicePack;
        if (v.major == 4)
            return "NT 4.0 " + v.servicePack;
        if (v.major == 5 && v.minor == 0)
            return "Windows 2000 " + v.servicePack;
        if (v.major == 5 && v.minor == 1)
            return "Windows XP " + v.servicePack;
        // The 10.0 that currentOsVersion reports ends here, with its service-pack text unused.
        return QByteArray();
    }
    return QByteArray::number(v.platformId);
}

QByteArray folderOf(const QByteArray& programPath)
{
    const QByteArray path = programPath.left(1024);
    const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    // The separator is kept: for "/opt/kuv/app" the cut is 8 and the first 9 bytes, "/opt/kuv/",
    // are returned.
    return cut < 0 ? QByteArray() : path.left(cut + 1);
}

QByteArray programPath()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    // readlink adds no closing zero, so the text must be built from the returned length; a failure
    // gives -1 and so an empty path.
    return n > 0 ? QByteArray(buf, n) : QByteArray();
}

QByteArray debugLine(const QByteArray& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    // The test against b stops a text of blanks only from being trimmed past its start; it gives
    // just the prefix. Tabs and line ends stay.
    while (e > b && text[e - 1] == ' ')
        --e;
    return "KUV: " + text.mid(b, e - b);
}

} // namespace pultora::kuv
