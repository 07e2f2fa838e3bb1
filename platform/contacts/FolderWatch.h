#pragma once
// Whether a contact folder may have changed since it was last listed, from
// the kernel's change notices (inotify), so that a search of an unchanged
// folder of 10,000 files needs no new listing of it. Only folders on a local
// file system are trusted this way: a change made on another machine to a
// network share sends no notice here, so such a folder is never quiet and
// is listed and its files stat'ed at every read.
//
// A notice for a folder marks it changed until it is armed again; the
// reader then lists it again, as without the watch. Notices
// come for a file written, truncated, touched, created, deleted or renamed
// in the folder, and for the folder itself deleted or renamed; a folder
// whose path names another folder now (a parent renamed) is not quiet either.
// The kernel sends none for a file changed through a hard link in another
// folder or through a shared memory mapping: a quiet folder only spares the
// reader a new listing, and the reader still compares each listed file.
#include <QHash>
#include <QString>
#include <sys/types.h>

namespace pultora::contacts {

class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Call before listing the folder open at dirFd (opened from path): what
    // changes in it from now on is noticed. False when it cannot be watched.
    bool arm(const QString& path, int dirFd);
    // True when path was armed, still names the same folder, and no notice
    // came for it since.
    bool quiet(const QString& path);

private:
    struct Folder {
        int wd = -1;
        dev_t device = 0;
        ino_t inode = 0;
        bool changed = true;
    };
    void drain();

    int m_fd = -1;
    QHash<QString, Folder> m_folders;
};

}
