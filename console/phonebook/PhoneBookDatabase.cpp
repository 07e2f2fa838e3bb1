#include "console/phonebook/PhoneBookDatabase.h"

#include "console/phonebook/DbText.h"
#include "console/phonebook/LikePattern.h"

#include <QFile>
#include <sqlite3.h>

namespace pultora {

namespace {

QByteArray errorText(const char* utf8)
{
    return utf8 ? FromDbText(utf8, int(qstrlen(utf8))) : QByteArray("unknown error");
}

void deletePattern(void* p) { delete static_cast<LikePattern*>(p); }

// like_pattern(pattern, value): 1 when value matches, 0 when not, null when
// either is null (a null field matches no pattern).
void likePatternFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    thread_local std::u32string value;
    DbTextCharacters(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]), value);
    // The pattern is the same for every row of a query: compile it once and
    // hand it to SQLite, which keeps it for the next row or frees it.
    if (const auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 0))) {
        sqlite3_result_int(ctx, kept->matches(value) ? 1 : 0);
        return;
    }
    std::u32string chars;
    DbTextCharacters(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]), chars);
    QByteArray error;
    std::optional<LikePattern> compiled = LikePattern::compile(chars, &error);
    if (!compiled) {
        sqlite3_result_error(ctx, error.constData(), int(error.size()));
        return;
    }
    auto* pattern = new LikePattern(std::move(*compiled));
    sqlite3_result_int(ctx, pattern->matches(value) ? 1 : 0);
    sqlite3_set_auxdata(ctx, 0, pattern, deletePattern);
}

} // namespace

PhoneBookDatabase::PhoneBookDatabase(const QString& path)
{
    // Without SQLITE_OPEN_CREATE a missing file stays missing and fails here.
    // One thread uses a connection: SQLite's own locking of it is only cost.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QByteArray description = errorText(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(description);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    if (sqlite3_create_function_v2(m_db, "like_pattern", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, likePatternFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK) {
        const QByteArray description = errorText(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(description);
    }
}

PhoneBookDatabase::~PhoneBookDatabase()
{
    // Statements are finalised by their owners first; close_v2 copes if one is left.
    sqlite3_close_v2(m_db);
}

void PhoneBookDatabase::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QByteArray description = errorText(message);
        sqlite3_free(message);
        throw DbError(description);
    }
}

int PhoneBookDatabase::changes() const { return sqlite3_changes(m_db); }

void PhoneBookDatabase::fail() const { throw DbError(errorText(sqlite3_errmsg(m_db))); }

DbStatement::DbStatement(PhoneBookDatabase& db, const char* sql) : m_db(db)
{
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        db.fail();
}

DbStatement::~DbStatement() { sqlite3_finalize(m_stmt); }

void DbStatement::bindText(int index, const QByteArray& text) { bind(index, ToDbText(text)); }

void DbStatement::bindString(int index, const QString& text) { bind(index, text.toUtf8()); }

void DbStatement::bindDbText(int index, const QByteArray& utf8) { bind(index, QByteArray(utf8)); }

void DbStatement::bind(int index, QByteArray&& dbText)
{
    // SQLite reads the text only while the statement runs: kept here until
    // reset(), it needs no copy of its own.
    if (index < 1 || index > sqlite3_bind_parameter_count(m_stmt))
        throw DbError("bind or column index out of range");
    if (m_bound.size() < size_t(index))
        m_bound.resize(index);
    m_bound[index - 1] = std::move(dbText);
    const QByteArray& db = m_bound[index - 1];
    if (sqlite3_bind_text(m_stmt, index, db.isNull() ? "" : db.constData(), int(db.size()), SQLITE_STATIC)
        != SQLITE_OK)
        m_db.fail();
}

void DbStatement::bindInt64(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_db.fail();
}

bool DbStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db.fail();
}

void DbStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    for (QByteArray& b : m_bound)
        b.clear();
}

bool DbStatement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

bool DbStatement::isInteger(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER; }

QByteArray DbStatement::text(int column) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return FromDbText(t, sqlite3_column_bytes(m_stmt, column));
}

QString DbStatement::string(int column) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return DbString(t, sqlite3_column_bytes(m_stmt, column));
}

qint64 DbStatement::int64(int column) const { return sqlite3_column_int64(m_stmt, column); }

} // namespace pultora
