// The store's one SQL helper shared by its opening and its saving.
#pragma once

#include <sqlite3.h>

#include <string>

namespace thumparo::prefs_sql {

// Runs `sql`; on failure puts SQLite's message in `problem` and returns false.
inline bool Exec(sqlite3* database, const char* sql, std::string& problem) {
  char* error = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  problem = error ? error : sqlite3_errmsg(database);
  sqlite3_free(error);
  return false;
}

}  // namespace thumparo::prefs_sql
