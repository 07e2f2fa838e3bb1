#include "platform/ini/IniFileCache.h"

#include "platform/ini/IniFile.h"

#include <QFile>
#include <sys/stat.h>

namespace pultora::ini {

std::optional<FileIdentity> IniFileCache::identityOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileIdentity::of(st);
}

std::optional<IniDocument> IniFileCache::load(const QString& path)
{
    const std::optional<FileIdentity> before = identityOf(path);
    if (!before) {
        // Missing, a folder or not to be seen: the reader decides what that reads as.
        m_kept.remove(path);
        return loadIniFile(path);
    }
    if (const auto it = m_kept.constFind(path); it != m_kept.constEnd() && it->identity == *before)
        return it->doc;
    std::optional<IniDocument> doc = loadIniFile(path);
    // Kept only when the file did not change while it was read.
    if (doc && identityOf(path) == before)
        m_kept.insert(path, Kept{*before, *doc});
    else
        m_kept.remove(path);
    return doc;
}

void IniFileCache::drop(const QString& path)
{
    m_kept.remove(path);
}

} // namespace pultora::ini
