#include "platform/prefs/preferences_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/core/log.h"

namespace thumparo {

namespace {

constexpr int kSchemaVersion = 1;

bool Exec(sqlite3* database, const char* sql, std::string& problem) {
  char* error = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  problem = error ? error : sqlite3_errmsg(database);
  sqlite3_free(error);
  return false;
}

bool IsUnreadable(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

}  // namespace

PreferencesStore::PreferencesStore(Log& log, std::filesystem::path path)
    : log_(log), path_(std::move(path)) {
  if (path_.empty()) return;
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  std::string problem;
  OpenResult result = TryOpen(problem);
  if (result == OpenResult::Unreadable) {
    MoveAside();
    result = TryOpen(problem);
  }
  if (result != OpenResult::Opened)
    log_.Error("Preferences: " + path_.string() + " cannot be used (" + problem +
               "); progress is kept in memory only");
}

PreferencesStore::~PreferencesStore() {
  Flush();
  Close();
}

PreferencesStore::OpenResult PreferencesStore::TryOpen(std::string& problem) {
  Close();
  values_.clear();
  const int openCode = sqlite3_open_v2(path_.c_str(), &database_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (openCode != SQLITE_OK) {
    problem = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(openCode);
    Close();
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(database_, 1);
  sqlite3_busy_timeout(database_, 250);

  // The first statements read the file's header: a file that is not a database fails here.
  const bool ready =
      Exec(database_, "PRAGMA journal_mode=WAL;", problem) &&
      Exec(database_, "PRAGMA synchronous=NORMAL;", problem) &&
      Exec(database_,
           "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
           "WITHOUT ROWID;",
           problem);
  if (!ready) {
    const int code = sqlite3_extended_errcode(database_);
    Close();
    return IsUnreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
  }

  sqlite3_stmt* read = nullptr;
  int code = sqlite3_prepare_v2(database_, "SELECT key, value FROM prefs;", -1, &read, nullptr);
  if (code == SQLITE_OK) code = SQLITE_ROW;
  while (code == SQLITE_ROW && (code = sqlite3_step(read)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    if (!keyText) continue;
    const std::string key = keyText;
    switch (sqlite3_column_type(read, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(read, 1);
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
          values_[key] = static_cast<int>(number);
        else
          log_.Warning("Preferences: \"" + key +
                       "\" holds an out-of-range number; its default is used");
        break;
      }
      case SQLITE_TEXT:
        values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)),
                                   static_cast<size_t>(sqlite3_column_bytes(read, 1)));
        break;
      default:
        log_.Warning("Preferences: \"" + key + "\" holds an unreadable value; its default is used");
    }
  }
  if (code != SQLITE_DONE) {
    problem = sqlite3_errmsg(database_);
    const int failure = sqlite3_extended_errcode(database_);
    sqlite3_finalize(read);
    Close();
    values_.clear();
    return IsUnreadable(failure) ? OpenResult::Unreadable : OpenResult::Failed;
  }
  sqlite3_finalize(read);

  Exec(database_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";").c_str(), problem);
  if (sqlite3_prepare_v2(database_,
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                         -1, &upsert_, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(database_);
    Close();
    return OpenResult::Failed;
  }
  return OpenResult::Opened;
}

void PreferencesStore::MoveAside() {
  std::error_code error;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = path_;
    aside += ".unreadable-" + std::to_string(n);
    if (!std::filesystem::exists(aside, error)) break;
  }
  std::filesystem::rename(path_, aside, error);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path journal = path_;
    journal += suffix;
    std::filesystem::path journalAside = aside;
    journalAside += suffix;
    std::error_code ignored;
    if (std::filesystem::exists(journal, ignored))
      std::filesystem::rename(journal, journalAside, ignored);
  }
  if (error)
    log_.Error("Preferences: " + path_.string() +
               " is not a readable store and could not be moved aside (" + error.message() + ")");
  else
    log_.Error("Preferences: " + path_.string() + " is not a readable store; kept it as " +
               aside.string() + " and started with defaults");
}

void PreferencesStore::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (database_) sqlite3_close_v2(database_);
  database_ = nullptr;
}

int PreferencesStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : fallback;
}

std::string PreferencesStore::GetString(std::string_view key, std::string fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

bool PreferencesStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string value) {
  Put(key, std::move(value));
}

void PreferencesStore::Put(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  if (database_) dirty_.emplace(key);
}

bool PreferencesStore::Flush() {
  if (!database_ || dirty_.empty()) return true;
  std::string problem;
  bool ok = Exec(database_, "BEGIN IMMEDIATE;", problem);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const Value& value = values_.at(*it);
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value))
      sqlite3_bind_int(upsert_, 2, *number);
    else {
      const auto& text = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
      problem = sqlite3_errmsg(database_);
      ok = false;
    }
  }
  if (ok) ok = Exec(database_, "COMMIT;", problem);
  sqlite3_reset(upsert_);
  if (!ok) {
    std::string ignored;
    Exec(database_, "ROLLBACK;", ignored);
    if (!failing_)
      log_.Error("Preferences: saving to " + path_.string() + " failed (" + problem +
                 "); will retry");
    failing_ = true;
    return false;
  }
  if (failing_) log_.Info("Preferences: saved again");
  failing_ = false;
  dirty_.clear();
  return true;
}

std::filesystem::path DefaultPreferencesPath() {
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::current_path();
  }
  return base / "Thumparo" / "preferences.db";
}

}  // namespace thumparo
