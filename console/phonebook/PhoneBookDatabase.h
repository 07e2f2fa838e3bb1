#pragma once
// The phone-book file through SQLite: a connection that opens an existing
// file only (the file, its table and fields are installed, never made here),
// waits a while for another writer's lock, and knows the phone book's pattern
// comparison as the SQL function like_pattern(pattern, value).
#include "console/phonebook/DbError.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pultora {

class PhoneBookDatabase {
public:
    static constexpr int kBusyTimeoutMs = 2000;

    // Throws DbError when the file is missing or cannot be opened for writing.
    explicit PhoneBookDatabase(const QString& path);
    ~PhoneBookDatabase();
    PhoneBookDatabase(const PhoneBookDatabase&) = delete;
    PhoneBookDatabase& operator=(const PhoneBookDatabase&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const char* sql);
    int changes() const;
    [[noreturn]] void fail() const;

private:
    sqlite3* m_db = nullptr;
};

// One prepared statement. Texts are bound and read as Unicode (the entries'
// texts), as database text (UTF-8 as stored) or as Windows-1252 bytes (the
// operator's search text and the caller's number).
class DbStatement {
public:
    DbStatement(PhoneBookDatabase& db, const char* sql);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    // Parameters are numbered from 1. The text must stay unchanged until reset().
    void bindText(int index, const QByteArray& text);
    void bindString(int index, const QString& text);
    void bindDbText(int index, const QByteArray& utf8);
    void bindInt64(int index, qint64 value);

    // True when a row is there; false at the end. Throws DbError.
    bool step();
    // Back to the start, parameters unbound.
    void reset();

    bool isNull(int column) const;
    bool isInteger(int column) const;
    QByteArray text(int column) const;   // null reads as the empty text; "?" where 1252 has no character
    QString string(int column) const;    // null reads as the empty text
    qint64 int64(int column) const;

private:
    void bind(int index, QByteArray&& dbText);

    PhoneBookDatabase& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<QByteArray> m_bound;   // database text of the bound parameters
};

} // namespace pultora
