#include "console/phonebook/ImportRows.h"

#include "console/phonebook/PhoneBookDatabase.h"

#include <optional>
#include <sqlite3.h>

namespace pultora {

namespace {

QByteArray insertOfRows(int rows)
{
    QByteArray sql = "INSERT INTO Firma (";
    for (const char* f : kEntryFields)
        sql += QByteArray(f) + (f == kEntryFields.back() ? ")" : ", ");
    sql += " VALUES ";
    for (int r = 0; r < rows; ++r)
        sql += r == 0 ? "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    return sql;
}

} // namespace

ImportRows::ImportRows(PhoneBookDatabase& db)
    : m_db(db), m_many(std::make_unique<DbStatement>(db, insertOfRows(kRows).constData())), m_one(db, false)
{
    m_text.reserve(kRows * 256);
}

ImportRows::~ImportRows() = default;

void ImportRows::add(const DbEntryTexts& texts)
{
    for (int f = 0; f < 10; ++f) {
        m_text += texts[f];
        m_ends[m_rows * 10 + f] = m_text.size();
    }
    if (++m_rows == kRows)
        flush();
}

DbEntryTexts ImportRows::row(int r) const
{
    DbEntryTexts texts;
    for (int f = 0; f < 10; ++f) {
        const int i = r * 10 + f;
        const qsizetype from = i == 0 ? 0 : m_ends[i - 1];
        // Not null, also when empty: an empty field is stored as the empty text.
        texts[f] = QByteArray::fromRawData(m_text.constData() + from, m_ends[i] - from);
    }
    return texts;
}

void ImportRows::flush()
{
    const int rows = m_rows;
    m_rows = 0;
    struct Clear {
        QByteArray& text;
        ~Clear() { text.resize(0); }   // keeps the capacity for the next rows
    } clear{m_text};
    if (rows == kRows) {
        std::optional<DbError> refused;
        try {
            for (int r = 0; r < rows; ++r) {
                const DbEntryTexts texts = row(r);
                for (int f = 0; f < 10; ++f)
                    m_many->bindDbText(r * 10 + f + 1, texts[f]);
            }
            m_many->step();
        } catch (const DbError& e) {
            refused = e;
        }
        m_many->reset();
        if (!refused)
            return;
        // A refused row undoes the whole statement, and the rows go one by
        // one below so that those before it stay. A failure that ended the
        // transaction (a full disk) took the earlier lines with it: the rows
        // are not stored on their own after them.
        if (sqlite3_get_autocommit(m_db.handle()))
            throw *refused;
    }
    for (int r = 0; r < rows; ++r)
        m_one.insertDbTexts(row(r));
}

} // namespace pultora
