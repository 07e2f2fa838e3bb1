/*
 * Builds SQLite phone-book files and matching import text from one deterministic generator, so a
 * database row and an import line for the same index carry the same ten texts. GeneratedEntry
 * feeds both GeneratedCsv and MakePhoneBook; the latter creates the file, runs the schema script
 * on it and inserts the rows through one prepared statement inside one transaction. An ok flag is
 * carried along, so after the first failure the later steps are skipped while the handle is still
 * closed.
 */
#include "PhoneBookFixture.h"

#include <QFile>
#include <cstdio>
#include <sqlite3.h>

namespace pultora::fixture {

const char* const kSurnames[20] = {"Abel",   "Berger", "Claus",  "Dietz", "Ebert",   "Fuchs",  "Graf",
                                   "Hahn",   "Ihle",   "Jung",   "Kraus", "Lang",    "Meier",  "Neumann",
                                   "Otto",   "Peters", "Quandt", "Roth",  "Schmidt", "Thiele"};

namespace {

// Longer numbers are not cut: digits("089", 42) gives 0890000042, and from i = 10000000 on the
// number simply grows.
QByteArray digits(const char* area, int i) { return area + QByteArray::number(i).rightJustified(7, '0'); }

bool check(sqlite3* db, int rc, const char* what)
{
    // sqlite3_step reports success as DONE or ROW, not OK, so all three count.
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    return false;
}

} // namespace

EntryTexts GeneratedEntry(int i)
{
    const QByteArray n = QByteArray::number(i);
    // The order must match the column list in MakePhoneBook. For i = 1234: "Otto 1234" (1234 % 20
    // = 14), "Company 234", "Street 1234", "11234". A negative i would index before kSurnames.
    const QByteArray bytes[10] = {QByteArray(kSurnames[i % 20]) + ' ' + n, "Company " + QByteArray::number(i % 1000),
                                  "Street " + n, QByteArray::number(10000 + i % 90000), "Town", "Note " + n,
                                  digits("089", i), digits("0171", i), digits("030", i), "p" + n + "@example.com"};
    EntryTexts e;
    for (int f = 0; f < 10; ++f)
        e[f] = QString::fromLatin1(bytes[f]);
    return e;
}

bool GeneratedVip(int i) { return i % 97 == 0; }

QByteArray GeneratedCsv(int lines, int first)
{
    QByteArray out;
    out.reserve(qsizetype(lines) * 120);
    for (int i = first; i < first + lines; ++i) {
        const EntryTexts e = GeneratedEntry(i);
        // The texts are joined without quoting, which works because none of them contains a
        // semicolon.
        for (int f = 0; f < 10; ++f)
            out += e[f].toLatin1() + (f < 9 ? ";" : "\r\n");
    }
    return out;
}

bool ExecSql(const QString& path, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
    bool ok = check(db, sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                    "open");
    ok = ok && check(db, sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), "exec");
    sqlite3_close(db);
    return ok;
}

bool MakePhoneBook(const QString& path, int entries)
{
    QFile schema(QStringLiteral(PULTORA_PHONEBOOK_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly) || QFile::exists(path)) {
        std::fprintf(stderr, "no schema, or %s exists\n", qPrintable(path));
        return false;
    }
    sqlite3* db = nullptr;
    bool ok = check(db,
                    sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                    "create");
    ok = ok && check(db, sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr), "schema");
    if (ok && entries > 0) {
        sqlite3_stmt* st = nullptr;
        // One transaction spares a disk sync per row. If an insert fails, COMMIT is skipped and
        // closing the file rolls the rows back.
        ok = check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin")
            && check(db,
                     sqlite3_prepare_v2(db,
                                        "INSERT INTO Firma (Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8,"
                                        " Feld7, feld12, VIP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                        -1, &st, nullptr),
                     "prepare");
        for (int i = 0; ok && i < entries; ++i) {
            const EntryTexts e = GeneratedEntry(i);
            for (int f = 0; f < 10; ++f) {
                const QByteArray utf8 = e[f].toUtf8();
                // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, since utf8
                // is gone after this pass.
                sqlite3_bind_text(st, f + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_int(st, 11, GeneratedVip(i) ? 1 : 0);
            ok = check(db, sqlite3_step(st), "insert");
            sqlite3_reset(st);
        }
        // Must come before the close, which refuses a connection with open statements; a null st
        // is ignored.
        sqlite3_finalize(st);
        ok = ok && check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    }
    sqlite3_close(db);
    return ok;
}

} // namespace pultora::fixture
