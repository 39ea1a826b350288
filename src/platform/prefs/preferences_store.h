// The persistent key-value preferences store that holds all progress.
//
// Keys are case-sensitive texts; each holds either a 32-bit integer or a string. A read with
// the other type returns the read's default, exactly as for a missing key; a write replaces
// both value and type. Reads and writes hit memory at once, so a read after a write in the same
// frame sees the written value.
//
// Flush() writes the keys changed since the last flush to SQLite in one transaction (WAL journal,
// synchronous=NORMAL): a process killed at any moment loses at most what was not yet flushed and
// never corrupts the file. The engine flushes at the end of every frame and at exit. A failed
// flush is logged once and retried at the next flush; it is never fatal.
//
// A file that is not a readable store is moved aside (kept as "<file>.unreadable-<n>", with its
// journal files) with one log line, and the game starts with defaults in a fresh file. A file
// that cannot be opened for another reason (no permission, no space) is left alone; the game
// then runs with preferences in memory only and says so once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace thumparo {

class Log;

class PreferencesStore {
 public:
  using Value = std::variant<int, std::string>;

  // An empty path keeps everything in memory (tests, or when nothing may be written).
  PreferencesStore(Log& log, std::filesystem::path path);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string fallback = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string value);
  bool HasKey(std::string_view key) const;

  // True when nothing is left unwritten.
  bool Flush();
  size_t PendingWrites() const { return dirty_.size(); }
  bool Persistent() const { return database_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }
  const std::map<std::string, Value, std::less<>>& Entries() const { return values_; }

 private:
  enum class OpenResult { Opened, Unreadable, Failed };
  OpenResult TryOpen(std::string& problem);
  void MoveAside();
  void Close();
  void Put(std::string_view key, Value value);

  Log& log_;
  std::filesystem::path path_;
  sqlite3* database_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool failing_ = false;
};

// Where the preferences live by default: $XDG_DATA_HOME/Thumparo/preferences.db, or
// ~/.local/share/Thumparo/preferences.db (the per-user folder layout of the desktop platform).
std::filesystem::path DefaultPreferencesPath();

}  // namespace thumparo
