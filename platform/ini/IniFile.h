#pragma once
// Reading and atomically replacing an INI file on disk.
#include "platform/ini/IniDocument.h"
#include <QString>
#include <optional>

namespace pultora::ini {

// A missing file reads as an empty document; a file that exists but cannot
// be read gives nothing, so that a writer never replaces what it could not see.
std::optional<IniDocument> loadIniFile(const QString& path);

// Writes the whole document to a temporary file in the same folder
// (saveTempPath) and renames it into place: an interrupted write leaves the
// old file whole. The folder must exist; a file that may not be written is
// not replaced. Temporary files that killed saves of this file left beside it
// are removed first (removeStaleTemps).
bool saveIniFile(const QString& path, const IniDocument& doc);
// The same for a document already serialized.
bool saveIniBytes(const QString& path, const QByteArray& bytes);

} // namespace pultora::ini
