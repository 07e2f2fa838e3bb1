/*
 * Follows a path through symbolic links, one per round, to the name a save should write. Each
 * round resolves the folder, looks at the last component without following it, and either returns
 * it or goes on with the link's text.
 */
#include "platform/ini/SaveTarget.h"

#include <QByteArray>
#include <QFile>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace pultora::ini {

namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMaxLinks = 40;

// The real folder of a path, with a slash at the end.
std::optional<QByteArray> realFolderOf(const QByteArray& folder)
{
    char* real = ::realpath(folder.constData(), nullptr);
    if (!real)
        return std::nullopt;
    QByteArray result(real);
    std::free(real);
    // The root folder already ends in a slash and must not get a second one.
    if (!result.endsWith('/'))
        result += '/';
    return result;
}

} // namespace

std::optional<QString> saveTargetOf(const QString& path)
{
    QByteArray current = QFile::encodeName(path);
    // The 41 rounds allow 40 links and one last look at the file they lead to; a circle uses them
    // all up.
    for (int links = 0; links <= kMaxLinks; ++links) {
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray name = current.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return std::nullopt;
        const auto folder = realFolderOf(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : current.left(slash));
        if (!folder)
            return std::nullopt;
        current = *folder + name;
        struct stat st {};
        // A name that does not exist yet leaves here too, as a valid target.
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return QFile::decodeName(current);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), target, sizeof target);
        // readlink cuts long text without an error, so a completely filled buffer counts as too
        // long.
        if (n <= 0 || size_t(n) >= sizeof target)
            return std::nullopt;
        const QByteArray text(target, n);
        current = text.startsWith('/') ? text : *folder + text;
    }
    return std::nullopt;
}

} // namespace pultora::ini
