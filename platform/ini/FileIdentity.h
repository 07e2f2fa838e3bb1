#pragma once
// What tells one state of a file from another for the caches that keep a
// parsed file: another file at the path (an atomic replace gives a new
// inode), or a moved modification time (to the nanosecond) or size.
#include <QtGlobal>
#include <optional>

struct stat;

namespace pultora::ini {

struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;
    qint64 size = 0;

    static FileIdentity of(const struct stat& st);
    bool operator==(const FileIdentity& o) const
    {
        return device == o.device && inode == o.inode && mtimeSec == o.mtimeSec && mtimeNsec == o.mtimeNsec
            && size == o.size;
    }
    bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

// The identity of what the (already encoded) path names; none when it cannot
// be seen.
std::optional<FileIdentity> fileIdentityOf(const char* nativePath);

} // namespace pultora::ini
