/*
 * Finds the program that opens a file by following the desktop's MIME associations. The file's own
 * type is tried first, then its ancestors; for each type the mimeapps.list files are read, then
 * the mimeinfo.cache files. The desktop ids listed there are resolved to desktop files, and their
 * Exec lines to program files. An empty string from a helper means "not found" and sends the
 * search on to the next candidate, so a stale association does not end it. No results are kept
 * between calls.
 */
#include "utility/FindExecutable.h"
#include "platform/ini/IniFile.h"
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace pultora::kuv {

namespace {

QStringList envDirs(const char* name, const QString& fallback)
{
    QStringList dirs;
    for (const QString& d : qEnvironmentVariable(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs << d;
    return dirs;
}

QString configHome()
{
    // A variable that is set but empty counts as unset.
    const QString v = qEnvironmentVariable("XDG_CONFIG_HOME");
    return v.isEmpty() ? QDir::homePath() + "/.config" : v;
}

QString dataHome()
{
    const QString v = qEnvironmentVariable("XDG_DATA_HOME");
    return v.isEmpty() ? QDir::homePath() + "/.local/share" : v;
}

QStringList applicationDirs()
{
    // The user's own directory stands first, so its desktop files and caches win over those of the
    // system directories.
    QStringList dirs{dataHome() + "/applications"};
    for (const QString& d : envDirs("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        dirs << d + "/applications";
    return dirs;
}

// mimeapps.list files in the order of precedence.
QStringList associationFiles()
{
    QStringList files{configHome() + "/mimeapps.list"};
    for (const QString& d : envDirs("XDG_CONFIG_DIRS", "/etc/xdg"))
        files << d + "/mimeapps.list";
    for (const QString& d : applicationDirs())
        files << d + "/mimeapps.list";
    return files;
}

QString desktopFile(const QByteArray& id)
{
    // The first directory that has the id wins; a user's copy hides a system file of the same
    // name.
    for (const QString& d : applicationDirs()) {
        const QString path = d + QLatin1Char('/') + QFile::decodeName(id);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// The first word of the Exec line, as a program file.
QString programOf(const QString& desktop)
{
    const auto doc = ini::loadIniFile(desktop);
    if (!doc)
        return QString();
    QByteArray exec = doc->value("Desktop Entry", "Exec").value_or(QByteArray()).trimmed();
    QByteArray word;
    if (exec.startsWith('"')) {
        const qsizetype close = exec.indexOf('"', 1);
        // The closing quote is looked for from index 1, past the opening one. For "/opt/a b/run"
        // %U it stands at 13, so 12 characters from index 1 are taken and the blank survives.
        // Without a closing quote the whole rest is the word.
        word = exec.mid(1, close < 0 ? -1 : close - 1);
    } else {
        const qsizetype blank = exec.indexOf(' ');
        // Arguments and field codes fall away: gedit %U gives gedit.
        word = blank < 0 ? exec : exec.left(blank);
    }
    if (word.isEmpty())
        return QString();
    const QString program = QFile::decodeName(word);
    // An absolute path is only checked for being executable; a bare name is searched for in PATH,
    // which also gives an empty string when nothing is found.
    if (QDir::isAbsolutePath(program))
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

QString programFromList(const QByteArray& list)
{
    // Lists usually end in a semicolon, so "a.desktop;b.desktop;" splits into three parts, the
    // last one empty. The first id that leads to a program is the answer.
    for (const QByteArray& id : list.split(';')) {
        const QByteArray t = id.trimmed();
        if (t.isEmpty())
            continue;
        const QString desktop = desktopFile(t);
        if (desktop.isEmpty())
            continue;
        const QString program = programOf(desktop);
        if (!program.isEmpty())
            return program;
    }
    return QString();
}

QString programForType(const QByteArray& mime)
{
    for (const QString& file : associationFiles()) {
        const auto doc = ini::loadIniFile(file);
        if (!doc)
            continue;
        // Both sections of one file are tried before the next file, so an added association in the
        // user's file beats a default in a system file.
        for (const char* section : {"Default Applications", "Added Associations"}) {
            if (const auto list = doc->value(section, mime)) {
                const QString program = programFromList(*list);
                if (!program.isEmpty())
                    return program;
            }
        }
    }
    // The caches are consulted only when no mimeapps.list led to a program that can be run.
    for (const QString& d : applicationDirs()) {
        const auto cache = ini::loadIniFile(d + "/mimeinfo.cache");
        if (!cache)
            continue;
        if (const auto list = cache->value("MIME Cache", mime)) {
            const QString program = programFromList(*list);
            if (!program.isEmpty())
                return program;
        }
    }
    return QString();
}

} // namespace

QString findExecutableFor(const QString& file)
{
    const QFileInfo info(file);
    // The existence test has to come first, because QMimeDatabase answers with a valid type even
    // for a missing file.
    if (file.isEmpty() || !info.exists())
        return QString();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    QStringList types{type.name()};
    types << type.allAncestors();
    // The order runs from the specific to the general: a C source is tried as text/x-csrc before
    // text/plain, so an editor for plain text serves only when nothing closer is found.
    for (const QString& t : std::as_const(types)) {
        const QString program = programForType(t.toUtf8());
        if (!program.isEmpty())
            return program;
    }
    return QString();
}

} // namespace pultora::kuv
