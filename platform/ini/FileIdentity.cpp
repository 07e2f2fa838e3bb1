/*
 * Builds a file's identity from stat, which follows symbolic links, so a link yields its target's
 * identity; a failing stat yields none.
 */
#include "platform/ini/FileIdentity.h"

#include <sys/stat.h>

namespace pultora::ini {

FileIdentity FileIdentity::of(const struct stat& st)
{
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec),
                        qint64(st.st_size)};
}

std::optional<FileIdentity> fileIdentityOf(const char* nativePath)
{
    struct stat st {};
    if (::stat(nativePath, &st) != 0)
        return std::nullopt;
    return FileIdentity::of(st);
}

} // namespace pultora::ini
