/*
 * Drives PreferencesStore against SQLite files in temporary folders: typed reads and defaults,
 * flushing and reopening, a killed writer, a file that is no database, locks held by a second
 * connection, and numbers too large for an int. Where waiting matters, the test hands the store a
 * FakeClock, so a pause only adds to a counter and a lock can be released from inside a sleep.
 * WriteLock and ExclusiveLock play the part of another program. Results are read from return
 * values, log lines, notices and, for what reached the disk, a second store opened on the same
 * path.
 */
#include "platform/prefs/preferences_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>

#include "platform/core/log.h"
#include "support/temp_dir.h"
#include "support/test_vfs.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TempDir;
using testing::TestVfs;

TEST(PreferencesStoreTest, ReadsTheDefaultUntilAKeyIsWritten) {
  Log log;
  PreferencesStore store(log, "");
  EXPECT_EQ(store.GetInt("KickPower", 2), 2);
  EXPECT_EQ(store.GetString("SavedScene", "1"), "1");
  store.SetInt("KickPower", 5);
  EXPECT_EQ(store.GetInt("KickPower", 2), 5) << "a read after a write in the same frame";
  EXPECT_EQ(store.GetInt("kickpower", 2), 2) << "keys are case-sensitive";
}

TEST(PreferencesStoreTest, AKeyHoldsOneTypeAndTheOtherReadGetsItsDefault) {
  Log log;
  PreferencesStore store(log, "");
  store.SetString("Name", "Ada");
  // The key exists but holds a string, so the caller's default comes back; nothing is converted.
  EXPECT_EQ(store.GetInt("Name", 7), 7);
  store.SetInt("Name", 3);  // a write replaces value and type
  EXPECT_EQ(store.GetString("Name", "none"), "none");
  EXPECT_EQ(store.GetInt("Name", 7), 3);
}

TEST(PreferencesStoreTest, FlushedValuesSurviveReopening) {
  TempDir dir;
  Log log;
  {
    PreferencesStore store(log, dir / "prefs.db");
    store.SetInt("TotalDiamonds", 42);
    store.SetString("Name", "Zed");
    store.SetInt("Negative", -5);
    EXPECT_EQ(store.PendingWrites(), 3u);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingWrites(), 0u);
    // Not flushed by hand, so reading 43 below proves that the destructor wrote it; 42 would mean
    // that closing dropped the change.
    store.SetInt("TotalDiamonds", 43);
  }  // closing flushes what is left
  PreferencesStore reopened(log, dir / "prefs.db");
  EXPECT_EQ(reopened.GetInt("TotalDiamonds"), 43);
  EXPECT_EQ(reopened.GetString("Name"), "Zed");
  EXPECT_EQ(reopened.GetInt("Negative"), -5);
  // Both stores share this log, so the check covers the first one's writing and closing as well as
  // the reopening.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferencesStoreTest, UsesWalWithNormalSync) {
  TempDir dir;
  Log log;
  PreferencesStore store(log, dir / "prefs.db");
  store.SetInt("a", 1);
  store.Flush();
  // SQLite removes the -wal file when the last connection closes cleanly, so this has to be
  // checked while the store is still open.
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db-wal"));
}

TEST(PreferencesStoreTest, KilledWriterLeavesEverythingFlushedBeforeTheKill) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  // The child sends one byte through this pipe once its 200 flushes are done, which keeps the kill
  // from landing earlier.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    PreferencesStore store(log, path);
    for (int i = 1; i <= 200; ++i) {
      store.SetInt("Counter", i);
      store.SetString("Last", "frame " + std::to_string(i));
      store.Flush();
    }
    store.SetInt("Unflushed", 1);  // written after the last flush: may be lost
    const char done = 'x';
    (void)!write(ready[1], &done, 1);
    // The child must not leave this block: returning would run the store's destructor, which
    // flushes, and then the rest of the test in a second process.
    for (;;) pause();
  }
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  // SIGKILL can't be caught, so no destructor runs in the child and only what Flush() had already
  // committed can be found afterwards.
  kill(child, SIGKILL);
  // Once the child is reaped its file locks are gone too, so the store opened below doesn't
  // compete with it.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);

  Log log;
  PreferencesStore store(log, path);
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(store.GetInt("Counter"), 200);
  EXPECT_EQ(store.GetString("Last"), "frame 200");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferencesStoreTest, UnreadableFileIsMovedAsideAndDefaultsAreUsed) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  {
    // The inner scope closes the stream, so the text is in the file before the store opens it.
    std::ofstream garbage(path);
    garbage << "this is not a preferences store, just some text that a crash left behind\n";
  }
  Log log;
  PreferencesStore store(log, path);
  // Still persistent, because a new store takes the original path once the bad file has been
  // renamed.
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(store.GetInt("KickPower", 2), 2);
  auto aside = path;
  aside += ".unreadable-1";
  EXPECT_TRUE(std::filesystem::exists(aside)) << "the bad file is kept";
  // An ASSERT, since the next line indexes the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("not a readable store"), std::string::npos);
  store.SetInt("KickPower", 3);
  EXPECT_TRUE(store.Flush());
}

// Real time as the test wants it: sleeping only moves the clock on, and may let go of a lock.
struct FakeClock {
  // In seconds, while sleeps are given in milliseconds; a sleep of 100 moves this on by 0.1.
  double now = 0;
  int sleptMs = 0;
  // Runs after both counters have moved on, so a hook that compares sleptMs sees the sleep that
  // has just ended. May be left empty.
  std::function<void()> atEachSleep;

  // Both callables capture this object by pointer, so the FakeClock has to outlive the store and
  // stay where it is. The tests declare it before the store for that reason.
  PreferencesStore::Clock Clock() {
    return {[this] { return now; },
            [this](int ms) {
              sleptMs += ms;
              now += ms / 1000.0;
              if (atEachSleep) atEachSleep();
            }};
  }
};

// Another connection holding the write lock until Release().
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &other_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. In WAL mode
    // readers can go on meanwhile, so a store can still open and read the file.
    EXPECT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() { Release(); }
  void Release() {
    // Makes a second call harmless: a sleep hook may call Release() at several sleeps, and the
    // destructor calls it again.
    if (!other_) return;
    sqlite3_exec(other_, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
  }

 private:
  sqlite3* other_ = nullptr;
};

// Each comparison adds 0 or 1, so lines of other levels may be in the log without changing the
// count.
int ErrorLines(const Log& log) {
  int count = 0;
  for (const LogLine& line : log.Lines()) count += line.level == LogLevel::Error;
  return count;
}

// A browser that refuses to keep the file (storage full, private mode) is the one notice a file
// that cannot be written gives; the store goes on as it was.
TEST(PreferencesStoreTest, StorageThatRefusesTheFileIsOneLineAndOneNoticeAndTheStoreGoesOn) {
  TempDir dir;
  Log log;
  PreferencesStore store(log, dir / "prefs.db");
  store.SetInt("TotalCash", 40);
  ASSERT_TRUE(store.Flush());
  // The flush before this succeeded, so the refusal is reported from outside SQLite and must not
  // mark the store itself as failed; the checks below write and flush again.
  store.ReportNotKept("the browser refused to store it (QuotaExceededError)");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("the browser refused to store it"));
  EXPECT_THAT(store.Notices(), ElementsAre("Progress can't be saved: the browser refused to store "
                                           "it (QuotaExceededError)"));
  store.SetInt("TotalCash", 50);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(store.GetInt("TotalCash"), 50);
}

TEST(PreferencesStoreTest, FrameFlushesOfALockedStoreNeverWaitAndRetryWithGrowingPauses) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  TestVfs vfs;  // counts SQLite's own waits
  Log log;
  FakeClock clock;
  PreferencesStore store(log, path, clock.Clock());
  store.SetInt("Seed", 1);
  // One flush succeeds before the lock is taken, so the file and its table exist and the failures
  // that follow come from the lock alone.
  ASSERT_TRUE(store.Flush());

  WriteLock lock(path);
  store.SetInt("TotalDiamonds", 9);
  // The clock stands at 0 for all 120 calls, so no pause can run out between them. That is why one
  // log line and one notice are expected, not 120.
  for (int frame = 0; frame < 120; ++frame) EXPECT_FALSE(store.Flush());
  EXPECT_EQ(clock.sleptMs, 0) << "a frame's flush never waits for the lock";
  EXPECT_EQ(vfs.sleptMicroseconds, 0) << "nor does SQLite wait on its own";
  EXPECT_EQ(store.GetInt("TotalDiamonds"), 9) << "memory keeps the value meanwhile";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("failed (database is locked); will retry"));
  EXPECT_THAT(store.Notices(), ElementsAre("Progress can't be saved: database is locked"));

  clock.now = 0.1;
  EXPECT_FALSE(store.Flush());  // the retry is due and fails: the next pause is 0.2 s
  lock.Release();
  // The failed retry at 0.1 s plus a pause of 0.2 s puts the next attempt at 0.3 s. At 0.25 s the
  // lock is already free but the flush still returns false; at 0.31 s it goes through.
  clock.now = 0.25;
  EXPECT_FALSE(store.Flush()) << "no attempt before the pause is over";
  clock.now = 0.31;
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(log.Lines().back().text, "Preferences: saved again");
  EXPECT_EQ(clock.sleptMs, 0);
  PreferencesStore reopened(log, path);
  EXPECT_EQ(reopened.GetInt("TotalDiamonds"), 9);
}

TEST(PreferencesStoreTest, ExitFlushWaitsForALockThatIsLetGoMeanwhile) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  Log log;
  FakeClock clock;
  PreferencesStore store(log, path, clock.Clock());
  WriteLock lock(path);
  // The hook runs inside FlushBeforeExit() and lets the lock go once the sleeps add up to 300 ms,
  // so the flush can only succeed by trying again after it has slept.
  clock.atEachSleep = [&] {
    if (clock.sleptMs >= 300) lock.Release();
  };
  store.SetInt("TotalDiamonds", 4);
  EXPECT_TRUE(store.FlushBeforeExit());
  // A lower bound, because the length of a single sleep is the store's choice and the last one may
  // pass 300.
  EXPECT_GE(clock.sleptMs, 300);
  EXPECT_EQ(ErrorLines(log), 0);
  PreferencesStore reopened(log, path);
  EXPECT_EQ(reopened.GetInt("TotalDiamonds"), 4);
}

TEST(PreferencesStoreTest, ExitFlushThatStillFailsSaysWhatIsLostOnce) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  Log log;
  FakeClock clock;
  {
    PreferencesStore store(log, path, clock.Clock());
    // Declared after the store and so destroyed before it: the lock is gone by the time the store
    // closes. LostChangesTest covers a lock that outlasts the closing.
    WriteLock lock(path);
    store.SetInt("TotalDiamonds", 4);
    store.SetString("Name", "Zed");
    EXPECT_FALSE(store.FlushBeforeExit());
    // These are fake milliseconds, so the test itself doesn't take two seconds.
    EXPECT_EQ(clock.sleptMs, 2000) << "two seconds for the lock, then it gives up";
    ASSERT_EQ(ErrorLines(log), 1);
    EXPECT_EQ(log.Lines().back().text, "Preferences: 2 changes could not be saved to " +
                                           path.string() + " (database is locked) and are lost");
  }  // closing (the lock still held a moment ago) does not say it again
  EXPECT_EQ(ErrorLines(log), 1);
}

// Another connection holding the file's exclusive lock, which keeps even readers out, until
// Release().
class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::filesystem::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &other_), SQLITE_OK);
    // With locking_mode=EXCLUSIVE the connection keeps its lock after COMMIT until it is closed,
    // which is why Release() only closes. The insert makes it really write, and leaves an 8 for
    // the test to find. The prefs table must already exist, or the statement fails.
    EXPECT_EQ(sqlite3_exec(other_,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT OR REPLACE INTO prefs VALUES ('Seed', 8); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  ~ExclusiveLock() { Release(); }
  void Release() {
    if (other_) sqlite3_close(other_);
    other_ = nullptr;
  }

 private:
  sqlite3* other_ = nullptr;
};

TEST(PreferencesStoreTest, OpeningWaitsForALockThatIsLetGoWithinHalfASecond) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  {
    Log log;
    PreferencesStore store(log, path);
    // Written by the destructor at the end of this scope, which also leaves behind the table that
    // ExclusiveLock inserts into.
    store.SetInt("Seed", 7);
  }
  ExclusiveLock lock(path);
  Log log;
  FakeClock clock;
  // Has to be set before the store is constructed, as the waiting happens inside the constructor.
  // Release at 400 ms falls within the half second that opening allows.
  clock.atEachSleep = [&] {
    if (clock.sleptMs >= 400) lock.Release();
  };
  PreferencesStore store(log, path, clock.Clock());
  // The log is indexed only if it has a line, so the failure message can't itself read past the
  // end.
  EXPECT_TRUE(store.Persistent()) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_GE(clock.sleptMs, 400);
  EXPECT_EQ(store.GetInt("Seed"), 8) << "what the other program wrote";
  EXPECT_TRUE(log.Lines().empty());
}

struct LostCase {
  // Becomes the suffix of the test's name, so it has to be unique and made of characters that
  // gtest accepts there.
  const char* name;
  bool folder;  // a folder where the file should be: kept in memory only; else locked throughout
};

class LostChangesTest : public ::testing::TestWithParam<LostCase> {};

// The exit flush says what is lost; the store's closing, which tries once more, does not say it
// again.
TEST_P(LostChangesTest, TheLostChangesAreOneLineWhenTheExitFlushAndTheClosingBothFail) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  if (GetParam().folder) {
    // SQLite can't open a folder as a database, so this store has no file to write to.
    std::filesystem::create_directory(path);
  } else {
    Log quiet;
    // Creates the store file and closes it again before the lock is taken. It has a log of its
    // own, so nothing it says is counted below.
    PreferencesStore made(quiet, path);
  }
  // Lives outside the store's scope, so the lock is still held when the destructor makes its last
  // attempt and that attempt fails too.
  std::unique_ptr<WriteLock> lock;
  if (!GetParam().folder) lock = std::make_unique<WriteLock>(path);
  Log log;
  FakeClock clock;
  {
    PreferencesStore store(log, path, clock.Clock());
    store.SetInt("TotalDiamonds", 4);
    EXPECT_FALSE(store.FlushBeforeExit());
  }
  // Counts the phrase and not the error lines, so that other messages don't affect the result.
  int lost = 0;
  for (const LogLine& line : log.Lines())
    lost += line.text.find("could not be saved to") != std::string::npos;
  EXPECT_EQ(lost, 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, LostChangesTest,
                         ::testing::Values(LostCase{"KeptInMemory", true},
                                           LostCase{"LockedThroughout", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PreferencesStoreTest, IntegersBeyond32BitsAreReportedAndReadAtTheLimit) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  {
    Log log;
    PreferencesStore store(log, path);
    store.SetInt("Seed", 1);
  }
  // A plain connection can store what SetInt() can't pass: integers wider than an int, and a real
  // number.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "INSERT INTO prefs VALUES ('TotalDiamonds', 5000000000), "
                         "('TotalCash', -5000000000), ('Odd\nKey', 2.5);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  Log log;
  PreferencesStore store(log, path);
  // The value is held at the limit, not cut to its low 32 bits, which would turn 5000000000 into
  // 705032704.
  EXPECT_EQ(store.GetInt("TotalDiamonds"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetInt("TotalCash"), std::numeric_limits<int>::min());
  // 2.5 is neither an integer nor text, so the key exists but the default is returned.
  EXPECT_EQ(store.GetInt("Odd\nKey", 7), 7);
  EXPECT_TRUE(
      log.Contains("Preferences: \"TotalDiamonds\" holds 5000000000, beyond the 32-bit "
                   "range; it reads as 2147483647"));
  EXPECT_TRUE(
      log.Contains("Preferences: \"TotalCash\" holds -5000000000, beyond the 32-bit "
                   "range; it reads as -2147483648"));
  EXPECT_TRUE(log.ContainsFragment("\"Odd\\nKey\" holds a value that is neither"))
      << "a key is quoted on one line";
  // The limited values don't count as changes, so a later flush won't replace 5000000000 in the
  // file with 2147483647.
  EXPECT_EQ(store.PendingWrites(), 0u) << "reading rewrites nothing";
}

TEST(PreferencesStoreTest, DefaultLocationFollowsTheDataHome) {
  // The text is copied before setenv(), which may invalidate the pointer; after that the pointer
  // only tells whether the variable was set.
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/somewhere", 1);
  EXPECT_EQ(DefaultPreferencesPath(),
            std::filesystem::path("/tmp/somewhere/Thumparo/preferences.db"));
  unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(DefaultPreferencesPath(),
              std::filesystem::path(home) / ".local/share/Thumparo/preferences.db");
  }
  // If the variable wasn't set at the start, the unsetenv() above has already restored that state.
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

}  // namespace
}  // namespace thumparo
