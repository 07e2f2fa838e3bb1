#include "platform/contacts/ContactFolders.h"

#include "platform/contacts/VCardReader.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace pultora::contacts {
namespace {

// Names compared as a person reads them, and exactly where they differ only in case,
// so that the numbering never depends on the order the file system lists them in.
bool nameBefore(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

bool isCardFile(const QFileInfo& f)
{
    const QString suffix = f.suffix();
    return suffix.compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("vcard"), Qt::CaseInsensitive) == 0;
}

} // namespace

ContactFolders::ContactFolders(QString root, ErrorSink errors) : m_root(std::move(root)), m_errors(std::move(errors)) {}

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
    QDir dir(path);
    if (!dir.exists())
        return r;
    r.ok = true;
    r.name = QFileInfo(path).fileName();
    QFileInfoList files;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (!f.isSymLink() && isCardFile(f))
            files << f;
    std::stable_sort(files.begin(), files.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return nameBefore(a.fileName(), b.fileName()); });
    for (const QFileInfo& f : files) {
        const QString filePath = f.absoluteFilePath();
        auto skip = [&](const QString& message) {
            if (m_errors)
                m_errors({filePath, message});
        };
        QFile file(filePath);
        // The size is checked before reading, so a huge file costs no memory.
        if (f.size() > kMaxVCardFileBytes) {
            skip(QStringLiteral("the file is larger than %1 bytes").arg(kMaxVCardFileBytes));
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            skip(file.errorString());
            continue;
        }
        const VCardFile cards = ReadVCards(file.read(kMaxVCardFileBytes + 1));
        if (!cards.ok()) {
            skip(cards.error);
            continue;
        }
        for (const VCard& card : cards.cards) {
            ContactItem item = ContactItemFromCard(card);
            item.FolderName = r.name;
            item.file = filePath;
            r.items << std::move(item);
        }
    }
    return r;
}

}
