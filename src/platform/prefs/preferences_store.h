// The persistent key-value preferences store that holds all progress.
//
// Keys are case-sensitive texts; each holds either a 32-bit integer or a string. A read with
// the other type returns the read's default, exactly as for a missing key; a write replaces
// both value and type. Reads and writes hit memory at once, so a read after a write in the same
// frame sees the written value.
//
// Flush() writes the keys changed since the last flush to SQLite in one transaction (WAL journal,
// synchronous=NORMAL): a process killed at any moment loses at most what was not yet flushed and
// never corrupts the file. The engine flushes at the end of every frame; a frame's flush never
// waits for a lock. A failed flush is logged once and retried after a pause that doubles with
// each failure (0.1 s up to 5 s), so a store locked by another process costs a frame nothing.
// FlushBeforeExit() is the last flush: it waits up to 2 s for a lock and says in one line what
// is lost when it still fails; the program then exits with a failure status.
// Writing a key the store already holds allocates nothing, and neither does flushing it (SQLite
// keeps its own memory).
//
// Opening checks the file (PRAGMA quick_check) and never deletes or overwrites one:
// - a file that is not a store (judged by its header before SQLite opens it, which would delete
//   its journal files) or longer than any store is moved aside (kept as "<file>.unreadable-<n>",
//   with its journal files, n the first number free for all three names) and the game starts
//   with defaults in a fresh file;
// - a damaged store (a file cut short, a failed check) is moved aside the same way and the keys
//   that could still be read go into the fresh file;
// - anything but a regular file at the path (a folder, a FIFO, a device, a symbolic link), a
//   file or folder that cannot be written, a disk that is full or a file locked by
//   another process leaves everything as it is: the game runs with what it could read, in memory
//   only.
// Each problem is one log line and one notice for the player (Notices()).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace thumparo {

class Log;
enum class LogLevel;

using PrefValue = std::variant<int, std::string>;
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

class PreferencesStore {
 public:
  using Value = PrefValue;

  // Real time for the pauses between retries and the waits for a lock: `now` in seconds,
  // `sleep` in milliseconds. Tests pass their own.
  struct Clock {
    std::function<double()> now;
    std::function<void(int)> sleep;
    static Clock Real();
  };

  // An empty path keeps everything in memory (tests, or when nothing may be written).
  PreferencesStore(Log& log, std::filesystem::path path, Clock clock = Clock::Real());
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string fallback = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string value);
  bool HasKey(std::string_view key) const;
  // Makes room for a few keys not held yet (each engine's scene load asks, the store's opening
  // too): writing one then allocates nothing, as a running level's first diamond does.
  void KeepRoomForNewKeys();
  // A reader that finds a stored value it cannot use says so here: `line` is logged as a warning
  // the first time for `key`, and again only after the key has been written.
  void ComplainOnce(std::string_view key, std::string_view line) const;

  // True when nothing is left unwritten.
  bool Flush();
  bool FlushBeforeExit();
  // Changes not yet in the file (for a store kept in memory only, every change since the start).
  size_t PendingWrites() const { return dirty_.size(); }
  bool Persistent() const { return database_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }
  const PrefEntries& Entries() const { return values_; }
  // The place that keeps the file for good refused it (a browser's storage that is full or
  // refused): one log line and one notice, as for a file that cannot be written. The game plays on
  // with what it holds, and the file is still written where it is.
  void ReportNotKept(const std::string& reason);
  // What the player should know about saved progress, oldest first ("Progress can't be saved:
  // …"); a display shows each once.
  const std::vector<std::string>& Notices() const { return notices_; }

 private:
  enum class OpenResult { Opened, NotAStore, Damaged, Locked, ReadOnly, Failed };
  void Open();
  OpenResult TryOpen(std::string& problem, std::vector<std::string>& warnings);
  OpenResult Prepare(std::string& problem, std::vector<std::string>& warnings);
  void StartAfresh(const std::string& what, PrefEntries salvaged);
  void KeepInMemory(const std::string& line, const std::string& reason);
  std::optional<std::filesystem::path> MoveAside(std::string& problem);
  bool Save(int waitMs, bool atExit);
  bool WriteDirty(std::string& problem);
  void Report(LogLevel level, const std::string& line, std::string notice);
  void Close();
  void Put(std::string_view key, Value value);
  static int WaitForLock(void* store, int attempts);

  Log& log_;
  std::filesystem::path path_;
  Clock clock_;
  sqlite3* database_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  PrefEntries values_;
  static constexpr size_t kSpareEntries = 8;
  static constexpr size_t kSpareKeyLength = 48;
  std::vector<PrefEntries::node_type> spareEntries_;
  std::vector<const PrefEntries::value_type*> dirty_;  // changed since the last save
  std::vector<std::string> notices_;
  std::string lastProblem_;  // why the latest save (or the opening) failed
  int waitLeftMs_ = 0;       // how long the running statement may still wait for a lock
  bool failing_ = false;
  double retryDelay_ = 0;
  double retryAt_ = 0;
  bool lossReported_ = false;
  mutable std::vector<std::string> complainedOf_;  // keys whose stored value was reported
};

// Reads a store file for inspection. It only reads: no file is created, renamed or changed
// (SQLite reads a copy in a private temporary folder, journal included). False with `problem`
// set when the file cannot be read or fails its check; `warnings` as for the store.
bool ReadPreferencesFile(const std::filesystem::path& file, PrefEntries& entries,
                         std::vector<std::string>& warnings, std::string& problem);

// Where the preferences live by default: $XDG_DATA_HOME/Thumparo/preferences.db, or
// ~/.local/share/Thumparo/preferences.db (the per-user folder layout of the desktop platform).
std::filesystem::path DefaultPreferencesPath();

}  // namespace thumparo
