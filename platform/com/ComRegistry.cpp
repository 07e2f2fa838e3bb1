/*
 * Maps ProgIDs to library files and creates objects from them. The constructor scans the folder
 * once and reads only metadata. create() first tries the libraries already in use, then finds the
 * file, loads it and remembers the result; its failures all go through one helper that reports
 * error 429.
 */
#include "platform/com/ComRegistry.h"

#include "platform/com/ComLibrary.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

ComRegistry::ComRegistry(const QString& folder) : m_folder(folder)
{
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& fi : files) {
        if (!QLibrary::isLibrary(fi.fileName()))
            continue;
        QPluginLoader probe(fi.absoluteFilePath());
        const QJsonObject meta = probe.metaData();
        // A file that is no Qt plugin has empty metadata and drops out here too.
        if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(ComLibrary_iid))
            continue;
        // Qt keeps the plugin's own JSON under "MetaData", beside the IID.
        const QJsonArray ids = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("ProgIDs")).toArray();
        for (const QJsonValue& id : ids) {
            const QString progId = id.toString().trimmed();
            // Files come in name order, so when two libraries list the same ProgID the first by
            // name gets it.
            if (!progId.isEmpty() && !m_fileByProgId.contains(progId.toLower()))
                m_fileByProgId.insert(progId.toLower(), fi.absoluteFilePath());
        }
    }
}

ComRegistry::~ComRegistry() = default;

QStringList ComRegistry::progIds() const
{
    QStringList ids = m_fileByProgId.keys();
    ids.sort();
    return ids;
}

QString ComRegistry::libraryFile(const QString& progId) const
{
    return m_fileByProgId.value(progId.trimmed().toLower());
}

QObject* ComRegistry::create(const QString& progId, QWidget* parent, ComError* error)
{
    auto fail = [&](const QString& detail) -> QObject* {
        if (error) {
            *error = ComError::platform(ComError::kCannotCreate, progId);
            if (!detail.isEmpty())
                error->description += QStringLiteral(" (") + detail + QLatin1Char(')');
        }
        return nullptr;
    };
    // Keyed by the exact spelling: another spelling misses here once, then gets its own entry for
    // the same library.
    ComLibrary* library = m_loaded.value(progId);
    if (!library) {
        const QString file = libraryFile(progId);
        if (file.isEmpty())
            return fail(QString());
        // One loader for each file, shared by all ProgIDs of that library. Only a success enters
        // m_loaded, so after a failed load the next create comes here again.
        std::shared_ptr<QPluginLoader>& loader = m_loaders[file];
        if (!loader)
            loader = std::make_shared<QPluginLoader>(file);
        library = qobject_cast<ComLibrary*>(loader->instance());
        if (!library)
            return fail(loader->errorString());
        // The loader keeps the library loaded, and its instance, for the registry's life.
        m_loaded.insert(progId, library);
    }
    QObject* obj = library->createInstance(progId.trimmed(), parent);
    if (!obj)
        return fail(QString());
    if (error)
        *error = ComError();
    return obj;
}
