#include "platform/ini/IniFile.h"
#include "platform/ini/StaleTemps.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pultora::ini {

std::optional<IniDocument> loadIniFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.exists())
        return IniDocument();
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return IniDocument::parse(bytes);
}

bool saveIniFile(const QString& path, const IniDocument& doc)
{
    return saveIniBytes(path, doc.serialize());
}

bool saveIniBytes(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    removeStaleTemps(path);
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The write lands in a buffer; a disk that takes only part of it shows
    // at the flush, and the commit would still put the cut file in place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace pultora::ini
