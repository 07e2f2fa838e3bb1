#pragma once
// Reading one entry of the phone book for the entry editor.
#include "console/phonebook/PhoneBookEntry.h"

#include <QString>
#include <optional>

namespace pultora {

struct StoredEntry {
    EntryTexts texts;   // a null field reads as the empty text
    int vip = 0;
    qint64 key = 0;
};

// The entry with the key; for a negative key the entry whose name sorts
// first among those that have one. Nothing when there is none. Throws DbError.
std::optional<StoredEntry> ReadEntry(const QString& path, qint64 key);

} // namespace pultora
