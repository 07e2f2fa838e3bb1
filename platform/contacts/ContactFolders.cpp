#include "platform/contacts/ContactFolders.h"

#include "platform/contacts/VCardReader.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pultora::contacts {
namespace {

// Names compared as a person reads them, and exactly where they differ only in case,
// so that the numbering never depends on the order the file system lists them in.
bool nameBefore(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// The stat of every named file in the folder open at fd; ok[i] false where
// there is no regular file of that name. A stat is a system call of a few
// microseconds, so a folder of thousands of files shares the calls out over
// a few threads: the warm search stats every file each time.
void statAll(int fd, const std::vector<const QByteArray*>& names, std::vector<struct stat>& stats,
             std::vector<char>& ok)
{
    stats.resize(names.size());
    ok.assign(names.size(), 0);
    const auto range = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            ok[i] = ::fstatat(fd, names[i]->constData(), &stats[i], AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(stats[i].st_mode);
    };
    constexpr size_t kFilesPerThread = 1000;
    const size_t threads =
        std::min<size_t>({size_t(std::max(1u, std::thread::hardware_concurrency())), 4, names.size() / kFilesPerThread});
    if (threads <= 1) {
        range(0, names.size());
        return;
    }
    std::vector<std::thread> helpers;
    const size_t chunk = (names.size() + threads - 1) / threads;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(range, t * chunk, std::min(names.size(), (t + 1) * chunk));
    range(0, chunk);
    for (std::thread& h : helpers)
        h.join();
}

} // namespace

ContactFolders::ContactFolders(QString root, ErrorSink errors, ContactFileCache* cache)
    : m_root(std::move(root)), m_errors(std::move(errors)), m_cache(cache)
{
}

QString ContactFolders::FolderFromPlatformFile(const QString& platformFile)
{
    if (const auto doc = ini::loadIniFile(platformFile)) {
        if (const auto v = doc->value("Contacts", "Folder"); v && !v->isEmpty())
            return QString::fromUtf8(*v);
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Pultora/contacts");
}

QString ContactFolders::DefaultFolder()
{
    return FolderFromPlatformFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                  + QStringLiteral("/Pultora/platform.ini"));
}

bool ContactFolders::reachable() const
{
    const QFileInfo info(m_root);
    return !m_root.isEmpty() && info.isDir();
}

QStringList ContactFolders::subfolders() const
{
    if (!reachable())
        return {};
    QStringList names;
    const QFileInfoList entries = QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries)
        if (!e.isSymLink() && !e.fileName().startsWith(u'.'))
            names << e.fileName();
    std::stable_sort(names.begin(), names.end(), nameBefore);
    return names;
}

ContactFolderRead ContactFolders::read(int folder) const
{
    if (!reachable())
        return {};
    if (folder > 0) {
        const QStringList subs = subfolders();
        if (folder <= subs.size()) {
            ContactFolderRead r = readFolder(m_root + u'/' + subs[folder - 1]);
            if (r.ok)
                return r;
        }
    }
    return readFolder(m_root);
}

ContactFolderRead ContactFolders::readFolder(const QString& path) const
{
    ContactFolderRead r;
    const QString dirPath = QDir(path).absolutePath();
    if (m_cache && m_cache->listingHolds(dirPath) && readWithoutListing(dirPath, QFileInfo(path).fileName(), r))
        return r;
    DIR* dir = ::opendir(QFile::encodeName(dirPath).constData());
    if (!dir)
        return r;
    r.ok = true;
    r.name = QFileInfo(path).fileName();
    const int fd = ::dirfd(dir);
    if (m_cache)
        m_cache->watch(dirPath, fd);
    // One listing and one stat per file: the stat tells the file kind, its
    // size and whether the cache still holds it.
    struct Entry {
        QString name;
        QByteArray nativeName;
        FileIdentity identity;
    };
    QList<Entry> files;
    while (const dirent* d = ::readdir(dir)) {
        if (d->d_name[0] == '.')
            continue;
        struct stat st;
        if (::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const QString name = QFile::decodeName(d->d_name);
        const QString suffix = name.section(u'.', -1);
        if (!name.contains(u'.')
            || (suffix.compare(QLatin1String("vcf"), Qt::CaseInsensitive) != 0
                && suffix.compare(QLatin1String("vcard"), Qt::CaseInsensitive) != 0))
            continue;
        files.append({name, QByteArray(d->d_name), FileIdentity::of(st)});
    }
    ::closedir(dir);
    std::stable_sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return nameBefore(a.name, b.name); });

    // The cache's entries are updated in place and the files not seen now dropped.
    ContactFileCache::Folder folder = m_cache ? m_cache->take(dirPath) : ContactFileCache::Folder();
    folder.order.clear();
    folder.order.reserve(files.size());
    for (const Entry& f : files) {
        auto it = folder.files.find(f.name);
        if (it == folder.files.end() || !(it->identity == f.identity)) {
            it = folder.files.insert(f.name, readFile(dirPath + u'/' + f.name, f.identity, r.name));
            it->nativeName = f.nativeName;
        }
        it->seen = true;
        folder.order << f.name;
    }
    folder.files.removeIf([](const auto& e) { return !e.value().seen; });
    for (ContactFileRead& file : folder.files)
        file.seen = false;
    collect(dirPath, folder, r);
    if (m_cache)
        m_cache->put(dirPath, std::move(folder));
    return r;
}

bool ContactFolders::readWithoutListing(const QString& dirPath, const QString& name, ContactFolderRead& r) const
{
    // No file came, went or was renamed here since the last listing, but one
    // may have been written through a hard link in another folder, which
    // sends this one no notice: each file's identity is compared all the same.
    const int fd = ::open(QFile::encodeName(dirPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ContactFileCache::Folder folder = m_cache->take(dirPath);
    r.name = name;
    bool listed = true;
    // Unshared first: the names are taken in the order the loop below walks.
    folder.files.detach();
    std::vector<const QByteArray*> names;
    names.reserve(size_t(folder.files.size()));
    for (auto it = folder.files.cbegin(); it != folder.files.cend(); ++it)
        names.push_back(&it->nativeName);
    std::vector<struct stat> stats;
    std::vector<char> ok;
    statAll(fd, names, stats, ok);
    size_t i = 0;
    for (auto it = folder.files.begin(); it != folder.files.end(); ++it, ++i) {
        if (!ok[i]) {
            listed = false;   // the listing is no longer true: list again
            break;
        }
        const FileIdentity identity = FileIdentity::of(stats[i]);
        if (it->identity != identity) {
            const QByteArray nativeName = it->nativeName;
            *it = readFile(dirPath + u'/' + it.key(), identity, name);
            it->nativeName = nativeName;
        }
    }
    ::close(fd);
    // A copy shares the cache's data; the error sink may run anything.
    const ContactFileCache::Folder kept = folder;
    m_cache->put(dirPath, std::move(folder));
    if (!listed)
        return false;
    r.ok = true;
    collect(dirPath, kept, r);
    return true;
}

void ContactFolders::collect(const QString& dirPath, const ContactFileCache::Folder& folder, ContactFolderRead& r) const
{
    for (const QString& name : folder.order) {
        const ContactFileRead& file = *folder.files.constFind(name);
        if (!file.error.isEmpty()) {
            if (m_errors)
                m_errors({dirPath + u'/' + name, file.error});
            continue;
        }
        r.items.appendFile(file.items);
    }
}

ContactFileRead ContactFolders::readFile(const QString& filePath, const FileIdentity& identity, const QString& folderName)
{
    ContactFileRead r;
    r.identity = identity;
    // The size is checked before reading, so a huge file costs no memory.
    if (identity.size > kMaxVCardFileBytes) {
        r.error = QStringLiteral("the file is larger than %1 bytes").arg(kMaxVCardFileBytes);
        return r;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = file.errorString();
        return r;
    }
    // Read as large as the file is: a buffer of the limit's size for each
    // small file would cost more than the parsing. A file grown past the
    // limit since its size was checked is refused all the same.
    const QByteArray bytes = file.readAll();
    if (bytes.size() > kMaxVCardFileBytes) {
        r.error = QStringLiteral("the file is larger than %1 bytes").arg(kMaxVCardFileBytes);
        return r;
    }
    const VCardFile cards = ReadVCards(bytes);
    if (!cards.ok()) {
        r.error = cards.error;
        return r;
    }
    r.items.reserve(cards.cards.size());
    for (const VCard& card : cards.cards) {
        ContactItem item = ContactItemFromCard(card);
        item.FolderName = folderName;
        item.file = filePath;
        item.fileIdentity = identity;
        item.cardBegin = card.begin;
        item.cardLength = card.length;
        r.items << std::move(item);
    }
    return r;
}

}
