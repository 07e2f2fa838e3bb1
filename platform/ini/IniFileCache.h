#pragma once
// Parsed INI files kept for the next read. A kept document is used only while
// the file on disk is the one it was parsed from: same device and inode (a
// replacing rename gives a new one), same modification time to the
// nanosecond and same size. Anything else parses the file again, so a change
// made on disk between two reads, by this program or another, is seen by the
// next read. Writers drop what is kept for the file they wrote.
#include "platform/ini/FileIdentity.h"
#include "platform/ini/IniDocument.h"

#include <QHash>
#include <QString>
#include <optional>

namespace pultora::ini {

class IniFileCache {
public:
    // What loadIniFile gives for the path.
    std::optional<IniDocument> load(const QString& path);
    void drop(const QString& path);

private:
    struct Kept {
        FileIdentity identity;
        IniDocument doc;
    };
    static std::optional<FileIdentity> identityOf(const QString& path);

    QHash<QString, Kept> m_kept;
};

} // namespace pultora::ini
