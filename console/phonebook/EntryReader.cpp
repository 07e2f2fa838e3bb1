/*
 * Fetches one entry over a connection opened for this call alone; the row holds the text fields in
 * columns 0 to 9, VIP in 10 and the key in 11.
 */
#include "console/phonebook/EntryReader.h"

#include "console/phonebook/PhoneBookDatabase.h"

namespace pultora {

std::optional<StoredEntry> ReadEntry(const QString& path, qint64 key)
{
    PhoneBookDatabase db(path);
    QByteArray sql = "SELECT ";
    for (const char* f : kEntryFields)
        sql += QByteArray(f) + ", ";
    sql += "VIP, Feld11 FROM Firma WHERE ";
    sql += key >= 0 ? "Feld11 = ?1" : "Feld0 IS NOT NULL";
    sql += " ORDER BY Feld0 COLLATE NOCASE LIMIT 1";
    DbStatement st(db, sql.constData());
    // Only the keyed form of the statement has a ?1 to bind.
    if (key >= 0)
        st.bindInt64(1, key);
    if (!st.step())
        return std::nullopt;
    StoredEntry e;
    for (int i = 0; i < 10; ++i)
        e.texts[i] = st.string(i);
    // A VIP that is not stored as an integer, null included, reads as 0.
    e.vip = st.isInteger(10) ? int(st.int64(10)) : 0;
    e.key = st.int64(11);
    return e;
}

} // namespace pultora
