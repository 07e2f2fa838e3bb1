#pragma once
// Reading and atomically replacing an INI file on disk.
#include "platform/ini/IniDocument.h"
#include <QString>
#include <functional>
#include <optional>

namespace pultora::ini {

// A missing file reads as an empty document; a file that exists but cannot
// be read gives nothing, so that a writer never replaces what it could not see.
std::optional<IniDocument> loadIniFile(const QString& path);

// Writes the whole document to a temporary file in the same folder
// (saveTempPath) and renames it into place: an interrupted write leaves the
// old file whole. The new file keeps the old one's group (where the user may
// give it) and mode. A link is saved into the file it leads to
// (saveTargetOf) and stays a link; links in a circle are refused. The folder
// must exist; a file that may not be written is not replaced. Temporary
// files that killed saves of this file left beside it are removed first
// (removeStaleTemps).
bool saveIniFile(const QString& path, const IniDocument& doc);
// The same for a document already serialized. watch, when given, sees the
// temporary file's descriptor right after the file is made and again after
// each change of its group or mode, before the rename.
using SaveWatch = std::function<void(int tempFd)>;
bool saveIniBytes(const QString& path, const QByteArray& bytes, const SaveWatch& watch = {});

} // namespace pultora::ini
