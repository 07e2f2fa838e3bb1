/*
 * Builds and runs the statements that insert, change and delete entries of the table Firma. The
 * column order comes from kEntryFields, and the texts are bound by the same index, so the two must
 * stay in step. An inserter can be used for many rows on an open connection, while the free
 * functions open their own and declare it first, so that the statement is finalised before the
 * connection closes.
 */
#include "console/phonebook/PhoneBookTable.h"

#include "console/phonebook/PhoneBookDatabase.h"

#include <sqlite3.h>

namespace pultora {

namespace {

const QByteArray kNoCurrentRecord = "No current record.";

QByteArray fieldList()
{
    QByteArray out;
    for (const char* f : kEntryFields)
        out += (out.isEmpty() ? "" : ", ") + QByteArray(f);
    return out;
}

// The key as the editor's hidden field holds it; a text that is no number selects nothing.
std::optional<qint64> keyNumber(const QString& key)
{
    bool ok = false;
    // Blanks around the key are accepted: " 42 " gives 42, while an empty text, "4a" or a number
    // beyond 64 bits gives nothing.
    const qint64 n = key.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

EntryInserter::EntryInserter(PhoneBookDatabase& db, bool withVip) : m_db(db), m_withVip(withVip)
{
    const QByteArray sql = "INSERT INTO Firma (" + fieldList() + (withVip ? ", VIP" : "")
        + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?" + (withVip ? ", ?" : "") + ")";
    m_insert = std::make_unique<DbStatement>(db, sql.constData());
}

EntryInserter::~EntryInserter() = default;

qint64 EntryInserter::insert(const EntryTexts& texts, int vip)
{
    DbEntryTexts db;
    for (int i = 0; i < 10; ++i)
        db[i] = texts[i].toUtf8();
    return insertDbTexts(db, vip);
}

qint64 EntryInserter::insertDbTexts(const DbEntryTexts& texts, int vip)
{
    // The texts may live only as long as this call.
    struct Reset {
        DbStatement& st;
        // Runs also when a bind or the step throws, so the statement is ready for the next row.
        ~Reset() { st.reset(); }
    } reset{*m_insert};
    for (int i = 0; i < 10; ++i)
        m_insert->bindDbText(i + 1, texts[i]);
    // Parameter 11 exists only in the statement built with VIP; binding it in the other would
    // throw.
    if (m_withVip)
        m_insert->bindInt64(11, vip);
    m_insert->step();
    return sqlite3_last_insert_rowid(m_db.handle());
}

qint64 InsertEntry(const QString& path, const EntryTexts& texts, int vip)
{
    PhoneBookDatabase db(path);
    EntryInserter inserter(db, true);
    return inserter.insert(texts, vip);
}

void ChangeEntry(const QString& path, const QString& key, const EntryTexts& texts, int vip)
{
    PhoneBookDatabase db(path);
    const std::optional<qint64> k = keyNumber(key);
    if (!k)
        throw DbError(kNoCurrentRecord);
    QByteArray sql = "UPDATE Firma SET ";
    for (const char* f : kEntryFields)
        sql += QByteArray(f) + " = ?, ";
    // Parameters 1 to 10 are the texts, 11 is the flag and 12 the key.
    sql += "VIP = ? WHERE Feld11 = ?";
    DbStatement update(db, sql.constData());
    for (int i = 0; i < 10; ++i)
        update.bindString(i + 1, texts[i]);
    update.bindInt64(11, vip);
    update.bindInt64(12, *k);
    update.step();
    // An UPDATE that finds no row still succeeds in SQLite. Matched rows count even when their
    // values stay the same, so 0 means the key is not there.
    if (db.changes() == 0)
        throw DbError(kNoCurrentRecord);
}

void DeleteEntry(const QString& path, const QString& key)
{
    PhoneBookDatabase db(path);
    const std::optional<qint64> k = keyNumber(key);
    if (!k)
        throw DbError(kNoCurrentRecord);
    DbStatement remove(db, "DELETE FROM Firma WHERE Feld11 = ?");
    remove.bindInt64(1, *k);
    remove.step();
    if (db.changes() == 0)
        throw DbError(kNoCurrentRecord);
}

} // namespace pultora
