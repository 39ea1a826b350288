// Opening the store's file, and what is done when it cannot be opened as it stands: waiting for
// another process's lock, reading what a damaged file still holds, moving it aside.
#include <sqlite3.h>

#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/data/file_access.h"
#include "platform/prefs/preferences_file.h"
#include "platform/prefs/preferences_sql.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo {

namespace {

using prefs_sql::Exec;

constexpr int kSchemaVersion = 1;
constexpr int kOpenWaitMs = 500;  // opening may wait this long for another process's lock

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

// Each test here runs before SQLite touches the path: first what stands there, then its folder,
// then the file's header. A path where nothing stands yet passes them and is created by TryOpen.
void PreferencesStore::Open() {
  const std::string file = path_.string();
  // Only a regular file is opened: SQLite would wait on a FIFO, read a device and write through a
  // link.
  if (const std::string standing = NotRegularOrAbsent(path_); !standing.empty()) {
    // Only a text starting with "is " gets the words ", not a preferences file" added in the log;
    // any other is reported as it came.
    const bool kind = standing.starts_with("is ");
    KeepInMemory(file + " " + standing + (kind ? ", not a preferences file" : ""),
                 file + " " + standing);
    return;
  }
  // If exists() itself fails it returns false, so creating the folder is tried and that attempt's
  // result replaces the error.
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
      // Prepare may have read some entries before it failed, so they are dropped for the game to
      // start from defaults.
      values_.clear();
      StartAfresh("is not a readable store (" + problem + ")", {});
      break;
    case OpenResult::Damaged:
      // The entries move into StartAfresh's own parameter, out of reach of the values_.clear() in
      // the TryOpen it calls.
      StartAfresh("is damaged (" + problem + ")", std::move(values_));
      break;
    case OpenResult::Locked:
      // A lock can strike midway through the read; half a set of keys would pass for the player's
      // whole progress.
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
  // Reported after the outcome itself. These come from the first attempt only, as StartAfresh
  // collects its second attempt's warnings in a list it discards.
  for (const std::string& warning : warnings)
    Report(LogLevel::Warning, "Preferences: " + warning, "Saved progress: " + warning);
}

// Opens the file and leaves database_ set only on Opened. On other results values_ may still hold
// what was read, which Open keeps or drops by case. Starting with Close() and clear() lets
// StartAfresh call it a second time.
PreferencesStore::OpenResult PreferencesStore::TryOpen(std::string& problem,
                                                       std::vector<std::string>& warnings) {
  Close();
  values_.clear();
  const int openCode =
      sqlite3_open_v2(path_.c_str(), &database_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  OpenResult result = OpenResult::Failed;
  if (openCode != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and its message belongs to that
    // handle, so the text is copied before Close().
    problem = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(openCode);
    Close();
    std::error_code ignored;
    // A file that exists but would not open may still be readable, so it goes to the read attempt
    // below; one that could not be created stays Failed.
    if (std::filesystem::exists(path_, ignored)) result = OpenResult::ReadOnly;
  } else {
    sqlite3_extended_result_codes(database_, 1);
    sqlite3_busy_handler(database_, &PreferencesStore::WaitForLock, this);
    // Set once for all of Prepare, not per statement, and zeroed afterwards so that no waiting
    // time is left for later statements.
    waitLeftMs_ = kOpenWaitMs;
    result = Prepare(problem, warnings);
    waitLeftMs_ = 0;
    if (result != OpenResult::Opened) Close();
  }
  // A file SQLite cannot open for writing may still be read, for this run at least.
  if (result == OpenResult::ReadOnly && values_.empty()) {
    std::string unread;
    // The reason in `unread` is dropped: `problem` keeps the first failure, which tells why the
    // file could not be opened normally.
    if (!ReadUnlocked(path_, values_, warnings, unread)) result = OpenResult::Failed;
  }
  return result;
}

// Sets up the connection, then checks, reads and finally prepares for writing. The entries are
// read even when the check complains, so that a Damaged result brings along what can be salvaged.
PreferencesStore::OpenResult PreferencesStore::Prepare(std::string& problem,
                                                       std::vector<std::string>& warnings) {
  const auto failure = [&](int code) {
    problem = sqlite3_errmsg(database_);
    // Extended codes carry the primary code in their low byte: SQLITE_READONLY_DIRECTORY is 1544,
    // and 1544 & 0xff gives 8, SQLITE_READONLY.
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
  // SQLite falls back to a read-only connection when the file's permissions forbid writing, so a
  // successful open does not prove that the store can be saved.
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
  // The code tells whether the check could run at all; damage it finds arrives in `complaint` and
  // is judged only after the entries are read.
  if (const int code = QuickCheck(database_, complaint); code != SQLITE_OK) return failure(code);
  const int code = ReadEntries(database_, values_, warnings);
  if (!complaint.empty()) {
    problem = "quick_check: " + complaint;
    return OpenResult::Damaged;
  }
  // SQLITE_DONE marks a read that reached the last row; any other code means it stopped early,
  // with the rows before that already in values_.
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

// Moves the bad file aside, opens a fresh one in its place and puts the salvaged keys there. If
// either step fails, the salvaged keys still become values_, so the game plays on with them in
// memory.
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
  // Looks at the name itself without following a link, so a link whose target is gone still counts
  // as taken.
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
      // This compares with the exact text RenameToFreeName gives for a name already in use. Any
      // other problem must end the loop, since a higher number would not cure it.
      if (problem == "is taken") continue;
      return std::nullopt;
    }
    // Journals follow only once the file has moved, so a refused move leaves all three in place.
    // Keeping the suffix last lets SQLite find them beside the renamed file.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::string ignored;
      if (taken(named(path_, suffix)))
        RenameToFreeName(named(path_, suffix), named(aside, suffix), ignored);
    }
    return aside;
  }
}

}  // namespace thumparo
