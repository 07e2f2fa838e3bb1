#pragma once
// The contact folders of the desktop: a folder of vCard files (*.vcf, *.vcard)
// whose direct subfolders are its subfolders, numbered from 1 in the order of
// their names. Subfolders are not searched further down, and neither a linked
// folder nor a linked file is followed. Contacts come in the order of their
// file names, and within a file in the order of the cards.
//
// Every read sees the folder as it is now. With a file cache, a file whose
// identity on disk (device, inode, modification time to the nanosecond, size)
// is unchanged since the cache saw it is not read again; every read compares
// the identity of each file, and a folder in which no file came, went or was
// renamed since it was listed is not listed again (ContactFileCache).
#include "platform/contacts/ContactFileCache.h"
#include "platform/contacts/ContactItem.h"
#include "platform/contacts/ContactItems.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace pultora::contacts {

// A file that was skipped, and why.
struct ContactReadError {
    QString file;
    QString message;
};

struct ContactFolderRead {
    bool ok = false;                // false: the folder could not be read at all
    QString name;                   // the folder's own name
    ContactItems items;
};

class ContactFolders {
public:
    using ErrorSink = std::function<void(const ContactReadError&)>;

    // root: the contacts folder itself. Every skipped file goes to errors
    // (at every read, also when it comes from the cache). cache, when given,
    // must outlive this object.
    explicit ContactFolders(QString root, ErrorSink errors = {}, ContactFileCache* cache = nullptr);

    // The configured contacts folder: key Folder of section Contacts in
    // $XDG_CONFIG_HOME/Pultora/platform.ini, else $XDG_DATA_HOME/Pultora/contacts.
    static QString DefaultFolder();
    static QString FolderFromPlatformFile(const QString& platformFile);

    QString root() const { return m_root; }
    bool reachable() const;
    // The names of the direct subfolders, subfolder n at index n - 1.
    QStringList subfolders() const;
    // Folder 0 (or less) is the contacts folder itself, n its n-th subfolder;
    // a subfolder that does not exist gives the contacts folder itself.
    ContactFolderRead read(int folder) const;

private:
    ContactFolderRead readFolder(const QString& path) const;
    // The cached folder's files compared with the disk, without a listing
    // (name: the folder's own); false when a file of the last listing is gone
    // (the caller lists the folder).
    bool readWithoutListing(const QString& dirPath, const QString& name, ContactFolderRead& r) const;
    // Adds the folder's contacts in the order of its files, and reports the skipped ones.
    void collect(const QString& dirPath, const ContactFileCache::Folder& folder, ContactFolderRead& r) const;
    static ContactFileRead readFile(const QString& filePath, const FileIdentity& identity, const QString& folderName);

    QString m_root;
    ErrorSink m_errors;
    ContactFileCache* m_cache;
};

}
