#pragma once
// SQLite, opened the first time a phone book is opened instead of at the
// program's start. The sqlite3_* functions the console uses are defined in
// SqliteLibrary.cpp and pass on to the library; sqlite3_open_v2 opens it and,
// when it cannot, fails with SQLITE_CANTOPEN and no handle, and
// sqlite3_errstr then says why. A function not defined there fails the link:
// add it to the list.
#include <sqlite3.h>

namespace pultora::sqlitelib {

// Whether the library is in the process yet (opened here or by anyone else).
bool isLoaded();

} // namespace pultora::sqlitelib
