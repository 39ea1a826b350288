#include "platform/prefs/preferences_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/core/log.h"
#include "platform/data/file_access.h"
#include "platform/prefs/preferences_file.h"

namespace thumparo {

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kOpenWaitMs = 500;   // opening may wait this long for another process's lock
constexpr int kExitWaitMs = 2000;  // and so may the last flush
constexpr int kLockPollMs = 10;
constexpr double kFirstRetrySeconds = 0.1;
constexpr double kLongestRetrySeconds = 5.0;
constexpr size_t kKeptNotices = 20;

bool Exec(sqlite3* database, const char* sql, std::string& problem) {
  char* error = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  problem = error ? error : sqlite3_errmsg(database);
  sqlite3_free(error);
  return false;
}

int UserVersion(sqlite3* database) {
  sqlite3_stmt* read = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(database, "PRAGMA user_version;", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  return version;
}

std::string Keys(size_t count) {
  return std::to_string(count) + (count == 1 ? " key" : " keys");
}

}  // namespace

PreferencesStore::Clock PreferencesStore::Clock::Real() {
  return {[] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

PreferencesStore::PreferencesStore(Log& log, std::filesystem::path path, Clock clock)
    : log_(log), path_(std::move(path)), clock_(std::move(clock)) {
  if (!path_.empty()) Open();
  KeepRoomForNewKeys();
}

PreferencesStore::~PreferencesStore() {
  FlushBeforeExit();
  Close();
}

void PreferencesStore::Report(LogLevel level, const std::string& line, std::string notice) {
  log_.Write(level, line);
  if (notices_.size() < kKeptNotices) notices_.push_back(std::move(notice));
}

void PreferencesStore::ReportNotKept(const std::string& reason) {
  Report(LogLevel::Error, "Preferences: " + reason + "; progress is not kept",
         "Progress can't be saved: " + reason);
}

void PreferencesStore::KeepInMemory(const std::string& line, const std::string& reason) {
  Close();
  lastProblem_ = reason;
  Report(LogLevel::Error, "Preferences: " + line + "; progress is kept in memory only",
         "Progress can't be saved: " + reason);
}

void PreferencesStore::Open() {
  const std::string file = path_.string();
  // Only a regular file is opened: SQLite would wait on a FIFO, read a device and write through a
  // link.
  if (const std::string standing = NotRegularOrAbsent(path_); !standing.empty()) {
    const bool kind = standing.starts_with("is ");
    KeepInMemory(file + " " + standing + (kind ? ", not a preferences file" : ""),
                 file + " " + standing);
    return;
  }
  std::error_code error;
  if (path_.has_parent_path() && !std::filesystem::exists(path_.parent_path(), error)) {
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
      KeepInMemory(
          "cannot create the folder " + path_.parent_path().string() + " (" + error.message() + ")",
          error.message());
      return;
    }
  }

  std::string problem;
  std::vector<std::string> warnings;
  if (std::filesystem::exists(path_, error) && !MayBeAStore(path_, problem)) {
    StartAfresh("is not a readable store (" + problem + ")", {});
    return;
  }
  switch (TryOpen(problem, warnings)) {
    case OpenResult::Opened:
      break;
    case OpenResult::NotAStore:
      values_.clear();
      StartAfresh("is not a readable store (" + problem + ")", {});
      break;
    case OpenResult::Damaged:
      StartAfresh("is damaged (" + problem + ")", std::move(values_));
      break;
    case OpenResult::Locked:
      values_.clear();
      KeepInMemory(file + " is locked by another process (" + problem + ")",
                   "the file is in use by another program");
      break;
    case OpenResult::ReadOnly:
      KeepInMemory(
          file + " cannot be written (" + problem + "); read " + Keys(values_.size()) + " from it",
          problem);
      break;
    case OpenResult::Failed:
      KeepInMemory(file + " cannot be used (" + problem + ")", problem);
      break;
  }
  for (const std::string& warning : warnings)
    Report(LogLevel::Warning, "Preferences: " + warning, "Saved progress: " + warning);
}

PreferencesStore::OpenResult PreferencesStore::TryOpen(std::string& problem,
                                                       std::vector<std::string>& warnings) {
  Close();
  values_.clear();
  const int openCode =
      sqlite3_open_v2(path_.c_str(), &database_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  OpenResult result = OpenResult::Failed;
  if (openCode != SQLITE_OK) {
    problem = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(openCode);
    Close();
    std::error_code ignored;
    if (std::filesystem::exists(path_, ignored)) result = OpenResult::ReadOnly;
  } else {
    sqlite3_extended_result_codes(database_, 1);
    sqlite3_busy_handler(database_, &PreferencesStore::WaitForLock, this);
    waitLeftMs_ = kOpenWaitMs;
    result = Prepare(problem, warnings);
    waitLeftMs_ = 0;
    if (result != OpenResult::Opened) Close();
  }
  // A file SQLite cannot open for writing may still be read, for this run at least.
  if (result == OpenResult::ReadOnly && values_.empty()) {
    std::string unread;
    if (!ReadUnlocked(path_, values_, warnings, unread)) result = OpenResult::Failed;
  }
  return result;
}

PreferencesStore::OpenResult PreferencesStore::Prepare(std::string& problem,
                                                       std::vector<std::string>& warnings) {
  const auto failure = [&](int code) {
    problem = sqlite3_errmsg(database_);
    switch (code & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_FORMAT:
        return OpenResult::NotAStore;
      case SQLITE_CORRUPT:
        return OpenResult::Damaged;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return OpenResult::Locked;
      case SQLITE_READONLY:
      case SQLITE_CANTOPEN:
      case SQLITE_PERM:
        return OpenResult::ReadOnly;
      default:
        return OpenResult::Failed;
    }
  };
  const bool readOnly = sqlite3_db_readonly(database_, "main") == 1;
  // The first statements read the file's header: a file that is not a database fails here.
  std::string ignored;
  if (!Exec(database_, "PRAGMA journal_mode=WAL;", ignored) ||
      !Exec(database_, "PRAGMA synchronous=NORMAL;", ignored) ||
      (!readOnly && !Exec(database_,
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                          "value NOT NULL) WITHOUT ROWID;",
                          ignored)))
    return failure(sqlite3_extended_errcode(database_));

  std::string complaint;
  if (const int code = QuickCheck(database_, complaint); code != SQLITE_OK) return failure(code);
  const int code = ReadEntries(database_, values_, warnings);
  if (!complaint.empty()) {
    problem = "quick_check: " + complaint;
    return OpenResult::Damaged;
  }
  if (code != SQLITE_DONE) return failure(code);
  if (readOnly) {
    problem = "the file is read-only";
    return OpenResult::ReadOnly;
  }

  // Written once, to a fresh file: a start that changes nothing writes and syncs nothing.
  if (UserVersion(database_) != kSchemaVersion)
    Exec(database_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";").c_str(),
         ignored);
  if (sqlite3_prepare_v2(database_,
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                         -1, &upsert_, nullptr) != SQLITE_OK)
    return failure(sqlite3_extended_errcode(database_));
  return OpenResult::Opened;
}

void PreferencesStore::StartAfresh(const std::string& what, PrefEntries salvaged) {
  const std::string file = path_.string();
  std::string problem;
  const std::optional<std::filesystem::path> aside = MoveAside(problem);
  if (!aside) {
    values_ = std::move(salvaged);
    KeepInMemory(file + " " + what + " and could not be moved aside (" + problem + ")",
                 "the saved file is unreadable and cannot be moved aside");
    return;
  }
  std::vector<std::string> ignored;
  if (TryOpen(problem, ignored) != OpenResult::Opened) {
    values_ = std::move(salvaged);
    KeepInMemory(file + " " + what + "; kept it as " + aside->string() +
                     ", but a fresh file cannot be used (" + problem + ")",
                 problem);
    return;
  }
  const size_t kept = salvaged.size();
  for (auto& [key, value] : salvaged) Put(key, std::move(value));
  Report(LogLevel::Error,
         "Preferences: " + file + " " + what + "; kept it as " + aside->string() +
             (kept ? " and started a fresh file with the " + Keys(kept) + " it could read"
                   : " and started with defaults"),
         kept ? "Saved progress was damaged; what could be read was kept"
              : "Saved progress could not be read; the game starts afresh");
}

std::optional<std::filesystem::path> PreferencesStore::MoveAside(std::string& problem) {
  const auto named = [&](const std::filesystem::path& base, const char* suffix) {
    std::filesystem::path name = base;
    name += suffix;
    return name;
  };
  const auto taken = [](const std::filesystem::path& name) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
  };
  // The first number free for the file and both its journals, so that no journal kept before is
  // overwritten by this one's; renamed only onto a free name, the next number if one was taken
  // meanwhile.
  for (int n = 1;; ++n) {
    std::filesystem::path aside = path_;
    aside += ".unreadable-" + std::to_string(n);
    if (taken(aside) || taken(named(aside, "-wal")) || taken(named(aside, "-shm"))) continue;
    if (!RenameToFreeName(path_, aside, problem)) {
      if (problem == "is taken") continue;
      return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::string ignored;
      if (taken(named(path_, suffix)))
        RenameToFreeName(named(path_, suffix), named(aside, suffix), ignored);
    }
    return aside;
  }
}

void PreferencesStore::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (database_) sqlite3_close_v2(database_);
  database_ = nullptr;
}

int PreferencesStore::WaitForLock(void* store, int) {
  auto& self = *static_cast<PreferencesStore*>(store);
  if (self.waitLeftMs_ <= 0) return 0;
  const int pause = std::min(self.waitLeftMs_, kLockPollMs);
  self.clock_.sleep(pause);
  self.waitLeftMs_ -= pause;
  return 1;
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

void PreferencesStore::ComplainOnce(std::string_view key, std::string_view line) const {
  if (std::find(complainedOf_.begin(), complainedOf_.end(), key) != complainedOf_.end()) return;
  complainedOf_.emplace_back(key);
  log_.Warning(line);
}

void PreferencesStore::KeepRoomForNewKeys() {
  // Every key held and each new one may be waiting to be written at once.
  dirty_.reserve(values_.size() + kSpareEntries);
  spareEntries_.reserve(kSpareEntries);
  while (spareEntries_.size() < kSpareEntries) {
    PrefEntries made;
    PrefEntries::node_type entry =
        made.extract(made.emplace(std::string(kSpareKeyLength, ' '), 0).first);
    entry.key().clear();  // keeps its room
    spareEntries_.push_back(std::move(entry));
  }
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string value) {
  Put(key, std::move(value));
}

void PreferencesStore::Put(std::string_view key, Value value) {
  if (!complainedOf_.empty()) std::erase(complainedOf_, key);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);  // a key written before costs no allocation
  } else if (!spareEntries_.empty() && key.size() <= kSpareKeyLength) {
    // A key not held yet takes a spare entry: a frame that writes one stays off the heap.
    PrefEntries::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry.key().assign(key);
    entry.mapped() = std::move(value);
    it = values_.insert(std::move(entry)).position;
  } else {
    it = values_.emplace(std::string(key), std::move(value)).first;
  }
  // A store kept in memory only still counts its changes, to say at the end what is lost. The
  // entries stay where they are in values_, so the list holds them, not copies of their keys.
  if (!path_.empty() && std::find(dirty_.begin(), dirty_.end(), &*it) == dirty_.end())
    dirty_.push_back(&*it);
}

bool PreferencesStore::Flush() {
  if (dirty_.empty()) return true;
  if (!database_) return false;
  if (failing_ && clock_.now() < retryAt_) return false;
  return Save(0, false);
}

bool PreferencesStore::FlushBeforeExit() {
  if (dirty_.empty()) return true;
  if (database_ && Save(kExitWaitMs, true)) return true;
  if (!lossReported_) {
    const size_t lost = dirty_.size();
    log_.Error("Preferences: " + std::to_string(lost) + (lost == 1 ? " change" : " changes") +
               " could not be saved to " + path_.string() + " (" + lastProblem_ +
               (lost == 1 ? ") and is lost" : ") and are lost"));
    lossReported_ = true;
  }
  return false;
}

bool PreferencesStore::Save(int waitMs, bool atExit) {
  std::string problem;
  waitLeftMs_ = waitMs;
  const bool saved = WriteDirty(problem);
  waitLeftMs_ = 0;
  if (saved) {
    if (failing_) log_.Info("Preferences: saved again");
    failing_ = false;
    retryDelay_ = 0;
    lossReported_ = false;
    dirty_.clear();
    return true;
  }
  lastProblem_ = problem;
  if (!failing_ && !atExit)
    Report(LogLevel::Error,
           "Preferences: saving to " + path_.string() + " failed (" + problem + "); will retry",
           "Progress can't be saved: " + problem);
  failing_ = true;
  retryDelay_ =
      std::min(retryDelay_ > 0 ? retryDelay_ * 2 : kFirstRetrySeconds, kLongestRetrySeconds);
  retryAt_ = clock_.now() + retryDelay_;
  return false;
}

bool PreferencesStore::WriteDirty(std::string& problem) {
  // In key order, as the file has always been written.
  std::sort(dirty_.begin(), dirty_.end(),
            [](const PrefEntries::value_type* a, const PrefEntries::value_type* b) {
              return a->first < b->first;
            });
  bool ok = Exec(database_, "BEGIN IMMEDIATE;", problem);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = (*it)->first;
    const Value& value = (*it)->second;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 2, *number);
    } else {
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
  if (!ok && !sqlite3_get_autocommit(database_)) {
    std::string ignored;
    Exec(database_, "ROLLBACK;", ignored);
  }
  return ok;
}

}  // namespace thumparo
