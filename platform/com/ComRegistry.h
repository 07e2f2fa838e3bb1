#pragma once
// Finds the control libraries of a program folder and creates objects by ProgID.
// Every shared library in the folder whose Qt plugin metadata names ProgIDs is
// listed (the metadata is read without loading the library); a library is
// loaded at the first create of one of its ProgIDs and stays loaded.
// ProgIDs match without regard to case.
#include "platform/com/ComError.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;
class QPluginLoader;
class ComLibrary;
class QWidget;

class ComRegistry {
public:
    // folder: the program folder (QCoreApplication::applicationDirPath() for
    // the console, build/bin for tests).
    explicit ComRegistry(const QString& folder);
    ~ComRegistry();
    ComRegistry(const ComRegistry&) = delete;
    ComRegistry& operator=(const ComRegistry&) = delete;

    QString folder() const { return m_folder; }
    QStringList progIds() const;
    // Full path of the library that creates progId; empty when none does.
    QString libraryFile(const QString& progId) const;

    // A new instance, or null with error 429 ("Component can't create object")
    // when no library of the folder creates progId or the library fails to load.
    // The caller owns the object unless parent owns it.
    QObject* create(const QString& progId, QWidget* parent, ComError* error = nullptr);

private:
    QString m_folder;
    QHash<QString, QString> m_fileByProgId; // lower-case ProgID -> file
    QHash<QString, std::shared_ptr<QPluginLoader>> m_loaders; // file -> loader
    // The loaded library by the ProgID as callers spell it: a page creates the
    // same ProgID hundreds of times.
    QHash<QString, ComLibrary*> m_loaded;
};
