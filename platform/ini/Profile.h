#pragma once
// The profile-string functions with the semantics Windows programs expect:
// names matched without regard to case, values trimmed and unquoted, reads
// cut to the caller's buffer, files and sections created on write.
// Every call without a cache reads the file afresh; with a cache, a read takes
// the kept document while the file on disk is unchanged (IniFileCache), and a
// write drops it. Every change rewrites the file atomically.
#include <QByteArray>
#include <QList>
#include <QString>

namespace pultora::ini {

class IniFileCache;

// The value of key in section, else def (its trailing blanks removed); either
// cut to size - 1 bytes, as a caller's zero-terminated buffer of size bytes holds.
QByteArray GetPrivateProfileString(const QByteArray& section, const QByteArray& key,
                                   const QByteArray& def, int size, const QString& file,
                                   IniFileCache* cache = nullptr);

// The section names, and the key names of one section, in file order.
QList<QByteArray> GetPrivateProfileSectionNames(const QString& file, IniFileCache* cache = nullptr);
QList<QByteArray> GetPrivateProfileKeyNames(const QByteArray& section, const QString& file,
                                            IniFileCache* cache = nullptr);

// The content lines ("key=value") of a section, in file order.
QList<QByteArray> GetPrivateProfileSection(const QByteArray& section, const QString& file,
                                           IniFileCache* cache = nullptr);

// Sets key in section to value, creating file, section and key as needed, and
// replacing an existing value in place. A null key (QByteArray()) deletes the
// section, a null value deletes the key. Answers false, leaving the file as
// it was, when it cannot be written or when a name or the value would break
// the file (a line break anywhere, "=" in the key, "]" in the section name).
bool WritePrivateProfileString(const QByteArray& section, const QByteArray& key,
                               const QByteArray& value, const QString& file,
                               IniFileCache* cache = nullptr);

// Replaces the whole content of a section by the given lines ("key=value").
bool WritePrivateProfileSection(const QByteArray& section, const QList<QByteArray>& lines,
                                const QString& file, IniFileCache* cache = nullptr);

} // namespace pultora::ini
