#pragma once
// The entries of an import stored several to a statement. One INSERT of many
// rows costs SQLite about half of what as many one-row INSERTs cost: the key
// counter of the table, the statement's start and its end are paid once per
// statement, not once per row. The rows and their keys come out the same, in
// the order of the lines.
#include "console/phonebook/PhoneBookEntry.h"
#include "console/phonebook/PhoneBookTable.h"

#include <QByteArray>
#include <array>
#include <memory>

namespace pultora {

class DbStatement;
class PhoneBookDatabase;

class ImportRows {
public:
    static constexpr int kRows = 64;

    explicit ImportRows(PhoneBookDatabase& db);
    ~ImportRows();

    // Keeps a copy of the texts (database text); stores them with the next
    // kRows - 1 entries, or at flush(). Throws DbError.
    void add(const DbEntryTexts& texts);
    // Stores the entries kept so far. When the database refuses one, every
    // entry before it is stored and its error thrown (DbError); the entries
    // after it are dropped.
    void flush();

private:
    DbEntryTexts row(int r) const;

    PhoneBookDatabase& m_db;
    std::unique_ptr<DbStatement> m_many;
    EntryInserter m_one;
    // The kept texts, one after another, and where each field ends.
    QByteArray m_text;
    std::array<qsizetype, kRows * 10> m_ends{};
    int m_rows = 0;
};

} // namespace pultora
