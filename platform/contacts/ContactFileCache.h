#pragma once
// The contacts of the vCard files read so far, each kept only while its file
// on disk is the one that was read: same device, inode, modification time to
// the nanosecond and size, compared at every read. A file that changed is
// read again at its next use, one that is gone is dropped. A folder on a local
// disk that had no change notice since its last listing (FolderWatch) is not
// listed again: its files are those of the last listing. Its owner decides
// how long it lives (the contact control keeps one for its lifetime); nothing
// is shared between owners.
#include "platform/contacts/ContactItem.h"
#include "platform/contacts/FolderWatch.h"
#include "platform/ini/FileIdentity.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace pultora::contacts {

using ini::FileIdentity;

// What one file gave: its contacts, or why it was skipped.
struct ContactFileRead {
    FileIdentity identity;
    QByteArray nativeName;   // the file's name as the folder's listing gave it
    QList<ContactItem> items;
    QString error;   // empty when the file was read
    bool seen = false;   // met in the listing of the read under way
};

class ContactFileCache {
public:
    // The files of one folder as last read, by file name, and their names
    // in the order of the read.
    struct Folder {
        QHash<QString, ContactFileRead> files;
        QStringList order;
    };

    // The folder's files as last read (empty the first time); the caller
    // puts back what it has seen now, so files gone from disk are dropped.
    Folder take(const QString& folderPath) { return m_folders.take(folderPath); }
    void put(const QString& folderPath, Folder files) { m_folders.insert(folderPath, std::move(files)); }
    // True when the folder was read before and no change notice came for it
    // since: its last listing still names its files.
    bool listingHolds(const QString& folderPath)
    {
        return m_folders.contains(folderPath) && m_watch.quiet(folderPath);
    }
    // Changes to the folder open at dirFd are noticed from now on; call before listing it.
    void watch(const QString& folderPath, int dirFd) { m_watch.arm(folderPath, dirFd); }

private:
    QHash<QString, Folder> m_folders;
    FolderWatch m_watch;
};

}
