#pragma once
// The temporary files an atomic replace leaves when its program is killed in
// the middle of it: the file's name, a dot and six letters or digits, beside
// the file. Such a file is never read; left alone, they gather for ever.
#include <QString>

namespace pultora::ini {

// A temporary file untouched this long belongs to no save still going on:
// a save writes its file in one go, and only the flush to disk comes between
// its last write and the replace.
constexpr int StaleTempSeconds = 30;

// Removes the stale temporary files of the file at path: only names of that
// exact form (six characters of more than one kind: a person's "backup" or
// "202412" stays), only regular files of this user, only those last modified
// StaleTempSeconds or more ago (a younger one may be another program's save
// that has not yet replaced the file). Returns how many were removed.
int removeStaleTemps(const QString& path);

} // namespace pultora::ini
