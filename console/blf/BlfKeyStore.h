#pragma once
// Changes to the per-user key file. Every change reads the file, changes the
// entries it touches and writes the whole file anew, renamed into place: a
// move of fifty entries is never half done on disk. Each answers false, and
// leaves the file as it was, when the file cannot be read or written or when
// a value would break it (a line break).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace pultora {

namespace blfkeys {

// The stored value of a key: number, character 127, name.
QByteArray entryValue(const QByteArray& number, const QByteArray& name);

// Writes the entries (key index, value) of one section.
bool writeEntries(const QString& file, const QByteArray& section, const QList<QPair<int, QByteArray>>& entries);

// last: the page's last key (Totalcount - 1); index must lie in 0..last.
// Insert: entries index..last one place on (the last one to last + 1, outside
// the page), entry index empty. Delete: entries index + 1..last + 1 one place
// back, entry last empty; entry last + 1 stays.
bool moveEntries(const QString& file, const QByteArray& section, int index, int last, bool insert);

} // namespace blfkeys
} // namespace pultora
