#include "platform/contacts/FolderWatch.h"

#include <QFile>
#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace pultora::contacts {
namespace {

constexpr uint32_t kNotices = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM
    | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems whose every change passes through this kernel.
bool isLocal(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:       // ext2, ext3, ext4
    case 0x58465342UL:   // xfs
    case 0x9123683EUL:   // btrfs
    case 0xF2F52010UL:   // f2fs
    case 0x01021994UL:   // tmpfs
    case 0x858458F6UL:   // ramfs
        return true;
    default:
        return false;
    }
}

bool sameFolder(const QString& path, dev_t device, ino_t inode)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

} // namespace

FolderWatch::FolderWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderWatch::arm(const QString& path, int dirFd)
{
    m_folders.remove(path);
    struct stat st;
    if (m_fd < 0 || !isLocal(dirFd) || ::fstat(dirFd, &st) != 0)
        return false;
    const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), kNotices);
    // The path may have been pointed elsewhere since the folder was opened.
    if (wd < 0 || !sameFolder(path, st.st_dev, st.st_ino))
        return false;
    // What is queued now happened before the listing that follows.
    drain();
    m_folders.insert(path, Folder{wd, st.st_dev, st.st_ino, false});
    return true;
}

bool FolderWatch::quiet(const QString& path)
{
    drain();
    const auto it = m_folders.constFind(path);
    return it != m_folders.constEnd() && !it->changed && sameFolder(path, it->device, it->inode);
}

void FolderWatch::drain()
{
    if (m_fd < 0)
        return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;   // EAGAIN: nothing more queued
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + e->len);
            // Notices were lost: any folder may have changed.
            const bool all = e->mask & IN_Q_OVERFLOW;
            for (Folder& f : m_folders)
                if (all || f.wd == e->wd)
                    f.changed = true;
        }
    }
}

}
