#pragma once
// The temporary file of a save and the ones that killed saves leave behind.
// A save writes its file under a name no person gives a file: the file's
// name, the fixed marker ".pultora-save-" and six random letters or digits,
// beside the file. Such a file is never read; left alone, the ones a killed
// save leaves gather for ever, so a save removes them. Every other name (a
// copy a person made, whatever it is called) is left alone.
#include <QString>

namespace pultora::ini {

// A temporary file untouched this long belongs to no save still going on:
// a save writes its file in one go, and only the flush to disk comes between
// its last write and the replace.
constexpr int StaleTempSeconds = 30;

// A fresh temporary name for a save of the file at path, in its folder.
QString saveTempPath(const QString& path);

// Removes the stale temporary files of saves of the file at path: only names
// of the form above, only regular files of this user, only those last
// modified StaleTempSeconds or more ago (a younger one may be another
// program's save that has not yet replaced the file). Returns how many were
// removed.
int removeStaleTemps(const QString& path);

} // namespace pultora::ini
