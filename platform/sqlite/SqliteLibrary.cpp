/*
 * Defines the sqlite3_* functions the program calls as thin forwarders to a SQLite library opened
 * with dlopen on first use. One name list yields both a table of function pointers and the lookups
 * that fill it; library() fills the table once and hands it to the forwarders. A failed load is
 * kept with its reason for the rest of the run. Only opening, closing and sqlite3_errstr test for
 * it, so a caller begins with sqlite3_open_v2 and stops when that fails.
 */
#include "platform/sqlite/SqliteLibrary.h"

#include <QByteArray>
#include <dlfcn.h>

// A forwarder below whose name is absent here does not compile, because Library has no such
// member.
#define PULTORA_SQLITE_FUNCTIONS(X)                                                                          \
    X(sqlite3_bind_int) X(sqlite3_bind_int64) X(sqlite3_bind_parameter_count) X(sqlite3_bind_text)           \
    X(sqlite3_busy_timeout) X(sqlite3_changes) X(sqlite3_clear_bindings) X(sqlite3_close)                    \
    X(sqlite3_close_v2) X(sqlite3_column_bytes) X(sqlite3_column_int64) X(sqlite3_column_text)               \
    X(sqlite3_column_type) X(sqlite3_create_function_v2) X(sqlite3_errmsg) X(sqlite3_errstr) X(sqlite3_exec) \
    X(sqlite3_extended_result_codes) X(sqlite3_finalize) X(sqlite3_free) X(sqlite3_get_auxdata)              \
    X(sqlite3_last_insert_rowid) X(sqlite3_open_v2) X(sqlite3_prepare_v2) X(sqlite3_reset)                   \
    X(sqlite3_result_error) X(sqlite3_result_int) X(sqlite3_result_null) X(sqlite3_set_auxdata)              \
    X(sqlite3_step) X(sqlite3_value_bytes) X(sqlite3_value_text) X(sqlite3_value_type)

namespace pultora::sqlitelib {
namespace {

// ok is true only when every listed function was found; otherwise error holds the reason and
// pointers may be null.
struct Library {
// The type comes from the declaration in sqlite3.h, so a slot has its function's exact signature.
#define PULTORA_SLOT(name) decltype(&::name) name = nullptr;
    PULTORA_SQLITE_FUNCTIONS(PULTORA_SLOT)
#undef PULTORA_SLOT
    bool ok = false;
    QByteArray error;
};

Library load()
{
    Library l;
    // Never closed: statements and handles may live until the program ends.
    void* h = dlopen(PULTORA_SQLITE_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror hands out its message once and then clears it, so it is called a single time;
        // the text is copied before a later dl call can change it.
        const char* why = dlerror();
        l.error = QByteArray("The SQLite library cannot be loaded: ") + (why ? why : PULTORA_SQLITE_SONAME);
        return l;
    }
    l.ok = true;
// Looking up through h finds the library's function, not the forwarder of the same name, which
// would call itself without end. The lookups go on after a miss, but error keeps the first missing
// name because ok is already false by then.
#define PULTORA_RESOLVE(name)                                                                  \
    l.name = reinterpret_cast<decltype(&::name)>(dlsym(h, #name));                             \
    if (!l.name && l.ok) {                                                                     \
        l.ok = false;                                                                          \
        l.error = QByteArray("The SQLite library " PULTORA_SQLITE_SONAME " has no function " #name); \
    }
    PULTORA_SQLITE_FUNCTIONS(PULTORA_RESOLVE)
#undef PULTORA_RESOLVE
    return l;
}

// Opened on the first call from any thread. Every function but the opening,
// closing and error-text ones is only reached with a handle that the opened
// library gave, so it finds the library there.
const Library& library()
{
    // The static is initialised once even when several threads arrive together. A failed load is
    // not tried again.
    static const Library loaded = load();
    return loaded;
}

} // namespace

bool isLoaded()
{
    // RTLD_NOLOAD gives a handle only if the library is already resident, so asking does not load
    // it as library() would.
    void* h = dlopen(PULTORA_SQLITE_SONAME, RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h); // only the count this look took
    return h != nullptr;
}

} // namespace pultora::sqlitelib

using pultora::sqlitelib::library;

// params comes with its parentheses, which keep its commas from splitting the macro's arguments.
#define PULTORA_FORWARD(ret, name, params, ...) \
    extern "C" ret name params { return library().name(__VA_ARGS__); }

extern "C" int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs)
{
    // SQLite itself usually gives a handle even when opening fails, to be asked for its message.
    // Here none can exist, so the reason has to come from sqlite3_errstr.
    if (!library().ok) {
        if (db)
            *db = nullptr;
        return SQLITE_CANTOPEN;
    }
    return library().sqlite3_open_v2(filename, db, flags, vfs);
}

extern "C" const char* sqlite3_errstr(int rc)
{
    // After a failed load rc is ignored. The text belongs to the static table, so the pointer
    // outlives this call.
    return library().ok ? library().sqlite3_errstr(rc) : library().error.constData();
}

// Without the library no connection was ever opened, so there is nothing to close.
extern "C" int sqlite3_close(sqlite3* db) { return library().ok ? library().sqlite3_close(db) : SQLITE_OK; }

extern "C" int sqlite3_close_v2(sqlite3* db) { return library().ok ? library().sqlite3_close_v2(db) : SQLITE_OK; }

PULTORA_FORWARD(int, sqlite3_bind_int, (sqlite3_stmt* s, int i, int v), s, i, v)
PULTORA_FORWARD(int, sqlite3_bind_int64, (sqlite3_stmt* s, int i, sqlite3_int64 v), s, i, v)
PULTORA_FORWARD(int, sqlite3_bind_parameter_count, (sqlite3_stmt* s), s)
PULTORA_FORWARD(int, sqlite3_bind_text, (sqlite3_stmt* s, int i, const char* t, int n, void (*d)(void*)), s, i, t, n, d)
PULTORA_FORWARD(int, sqlite3_busy_timeout, (sqlite3* db, int ms), db, ms)
PULTORA_FORWARD(int, sqlite3_changes, (sqlite3* db), db)
PULTORA_FORWARD(int, sqlite3_clear_bindings, (sqlite3_stmt* s), s)
PULTORA_FORWARD(int, sqlite3_column_bytes, (sqlite3_stmt* s, int c), s, c)
PULTORA_FORWARD(sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt* s, int c), s, c)
PULTORA_FORWARD(const unsigned char*, sqlite3_column_text, (sqlite3_stmt* s, int c), s, c)
PULTORA_FORWARD(int, sqlite3_column_type, (sqlite3_stmt* s, int c), s, c)
PULTORA_FORWARD(int, sqlite3_create_function_v2,
                (sqlite3* db, const char* name, int n, int rep, void* app,
                 void (*f)(sqlite3_context*, int, sqlite3_value**), void (*step)(sqlite3_context*, int, sqlite3_value**),
                 void (*final)(sqlite3_context*), void (*destroy)(void*)),
                db, name, n, rep, app, f, step, final, destroy)
PULTORA_FORWARD(const char*, sqlite3_errmsg, (sqlite3* db), db)
PULTORA_FORWARD(int, sqlite3_exec, (sqlite3* db, const char* sql, int (*cb)(void*, int, char**, char**), void* arg, char** err),
                db, sql, cb, arg, err)
PULTORA_FORWARD(int, sqlite3_extended_result_codes, (sqlite3* db, int on), db, on)
PULTORA_FORWARD(int, sqlite3_finalize, (sqlite3_stmt* s), s)
PULTORA_FORWARD(void, sqlite3_free, (void* p), p)
PULTORA_FORWARD(void*, sqlite3_get_auxdata, (sqlite3_context* c, int n), c, n)
PULTORA_FORWARD(sqlite3_int64, sqlite3_last_insert_rowid, (sqlite3* db), db)
PULTORA_FORWARD(int, sqlite3_prepare_v2, (sqlite3* db, const char* sql, int n, sqlite3_stmt** s, const char** tail),
                db, sql, n, s, tail)
PULTORA_FORWARD(int, sqlite3_reset, (sqlite3_stmt* s), s)
PULTORA_FORWARD(void, sqlite3_result_error, (sqlite3_context* c, const char* t, int n), c, t, n)
PULTORA_FORWARD(void, sqlite3_result_int, (sqlite3_context* c, int v), c, v)
PULTORA_FORWARD(void, sqlite3_result_null, (sqlite3_context* c), c)
PULTORA_FORWARD(void, sqlite3_set_auxdata, (sqlite3_context* c, int n, void* p, void (*d)(void*)), c, n, p, d)
PULTORA_FORWARD(int, sqlite3_step, (sqlite3_stmt* s), s)
PULTORA_FORWARD(int, sqlite3_value_bytes, (sqlite3_value* v), v)
PULTORA_FORWARD(const unsigned char*, sqlite3_value_text, (sqlite3_value* v), v)
PULTORA_FORWARD(int, sqlite3_value_type, (sqlite3_value* v), v)
