#pragma once
// Writing the phone book's entries. The database assigns the key Feld11 on
// insert and never hands out a key again, so a stale key in a result row can
// reach no other entry.
#include "console/phonebook/PhoneBookEntry.h"

#include <QString>
#include <memory>
#include <optional>

namespace pultora {

class DbStatement;
class PhoneBookDatabase;

// Inserts entries through one prepared statement on an open database.
class EntryInserter {
public:
    // withVip: the VIP flag is written (the editor); without it the table's
    // default applies (the import).
    EntryInserter(PhoneBookDatabase& db, bool withVip);
    ~EntryInserter();
    // The new entry's key. Throws DbError.
    qint64 insert(const EntryTexts& texts, int vip = 0);
    // The same with texts as the database stores them; they need live only as long as the call.
    qint64 insertDbTexts(const DbEntryTexts& texts, int vip = 0);

private:
    PhoneBookDatabase& m_db;
    std::unique_ptr<DbStatement> m_insert;
    bool m_withVip;
};

// Each one a complete open, write and close of the file at path; each throws
// DbError. A key that selects no entry is "No current record." and changes nothing.
qint64 InsertEntry(const QString& path, const EntryTexts& texts, int vip);
void ChangeEntry(const QString& path, const QString& key, const EntryTexts& texts, int vip);
void DeleteEntry(const QString& path, const QString& key);

} // namespace pultora
