/*
 * Keeps preferences in memory and writes the changed ones to a SQLite file, one transaction per
 * save. Reads are answered from values_; Put changes an entry there and lists a pointer to it in
 * dirty_, which Flush and FlushBeforeExit pass through Save to WriteDirty. Only a committed save
 * empties dirty_, so a failed one is tried again with all its changes. The pointers hold only
 * while no listed entry is removed from values_.
 */
#include "platform/prefs/preferences_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/preferences_sql.h"

namespace thumparo {

namespace {

using prefs_sql::Exec;

constexpr int kExitWaitMs = 2000;  // the last flush may wait this long for another process's lock
constexpr int kLockPollMs = 10;
constexpr double kFirstRetrySeconds = 0.1;
constexpr double kLongestRetrySeconds = 5.0;
// Notices beyond this many are dropped, though their lines still reach the log.
constexpr size_t kKeptNotices = 20;

}  // namespace

PreferencesStore::Clock PreferencesStore::Clock::Real() {
  // A steady clock, since retry times must not shift when the system's time is set.
  return {[] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

PreferencesStore::PreferencesStore(Log& log, std::filesystem::path path, Clock clock)
    : log_(log), path_(std::move(path)), clock_(std::move(clock)) {
  if (!path_.empty()) Open();
  // Comes after Open so that the room reserved counts the entries held by then.
  KeepRoomForNewKeys();
}

PreferencesStore::~PreferencesStore() {
  // Must come before Close, as saving needs the connection and its prepared statement.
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
  // Kept for FlushBeforeExit, which names it as the reason when changes are lost.
  lastProblem_ = reason;
  Report(LogLevel::Error, "Preferences: " + line + "; progress is kept in memory only",
         "Progress can't be saved: " + reason);
}

// The statement is finalized before its connection is closed, and both become null, so a second
// call does nothing and Flush sees that there is no database.
void PreferencesStore::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (database_) sqlite3_close_v2(database_);
  database_ = nullptr;
}

// Has the form of a SQLite busy handler: 0 gives up, 1 tries the lock again. Save sets the budget,
// so a flush with 0 ms never sleeps, while the one at exit pauses up to 200 times for 10 ms.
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
  // A key that holds a text gives the fallback here, though HasKey is true for it.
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
    // Building the entry with a key of full length makes the string allocate its room now;
    // extracting the node lets it outlive the map it was made in.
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
  // Writing a key lets ComplainOnce report it again.
  if (!complainedOf_.empty()) std::erase(complainedOf_, key);
  auto it = values_.find(key);
  if (it != values_.end()) {
    // An unchanged value is not listed, so setting the same value every frame causes no saving.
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
  // Between retries a flush returns at once, so calling it each frame does not hammer a failing
  // file.
  if (failing_ && clock_.now() < retryAt_) return false;
  return Save(0, false);
}

// Ignores the retry time, as there may be no later chance. The destructor calls it again, and
// lossReported_ keeps a second failure from repeating the message.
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
  // Back to zero so that no lock met outside a save is waited for.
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
  // Only the first failure in a row is reported; at exit FlushBeforeExit logs the loss instead.
  if (!failing_ && !atExit)
    Report(LogLevel::Error,
           "Preferences: saving to " + path_.string() + " failed (" + problem + "); will retry",
           "Progress can't be saved: " + problem);
  failing_ = true;
  // The delays run 0.1, 0.2, 0.4, 0.8, 1.6, 3.2 and then 5 seconds, until a save succeeds and sets
  // the delay back to 0.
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
  // IMMEDIATE takes the write lock at the start, so another process's lock is met here, before any
  // row is written.
  bool ok = Exec(database_, "BEGIN IMMEDIATE;", problem);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = (*it)->first;
    const Value& value = (*it)->second;
    // A statement that has been stepped must be reset before new values can be bound to it.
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
  // Some errors make SQLite roll back by itself, and autocommit is then on again; a ROLLBACK would
  // only fail. Its message goes to a separate string so that problem keeps the first cause.
  if (!ok && !sqlite3_get_autocommit(database_)) {
    std::string ignored;
    Exec(database_, "ROLLBACK;", ignored);
  }
  return ok;
}

}  // namespace thumparo
