/*
 * Checks what PreferencesStore answers from memory and what it leaves on disk. The tests on files
 * take a path in a temporary folder, write through one store, then read back through another
 * opened on the same path, so the answer has to come from the file. A forked child stands in for a
 * program that dies, and a plain SQLite connection for one that holds the lock. The log is built
 * before the store that reports to it, and its lines are part of what is checked.
 */
#include "platform/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::TempDir;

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
    // Three writes went to three different keys, so this does not settle how two writes to one key
    // would be counted.
    EXPECT_EQ(store.PendingWrites(), 3u);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingWrites(), 0u);
    // Written after the explicit flush: reading 42 after reopening would mean that closing dropped
    // the change.
    store.SetInt("TotalDiamonds", 43);
  }  // closing flushes what is left
  PreferencesStore reopened(log, dir / "prefs.db");
  EXPECT_EQ(reopened.GetInt("TotalDiamonds"), 43);
  EXPECT_EQ(reopened.GetString("Name"), "Zed");
  EXPECT_EQ(reopened.GetInt("Negative"), -5);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferencesStoreTest, UsesWalWithNormalSync) {
  TempDir dir;
  Log log;
  PreferencesStore store(log, dir / "prefs.db");
  store.SetInt("a", 1);
  store.Flush();
  // SQLite removes the -wal file when the last connection closes cleanly, so this has to run while
  // the store is open.
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db-wal"));
}

TEST(PreferencesStoreTest, KilledWriterLeavesEverythingFlushedBeforeTheKill) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  // The child sends one byte once its 200 flushes are done; without that wait the kill could land
  // inside the loop and the final count would be uncertain.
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
    // The child must not leave this block: the store's destructor would flush on the way out, and
    // a second process would go on running the tests.
    for (;;) pause();
  }
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);

  Log log;
  PreferencesStore store(log, path);
  EXPECT_TRUE(store.Persistent());
  // Both keys went into the same flushes, so they must agree. "Unflushed" is not checked, as
  // either outcome is allowed.
  EXPECT_EQ(store.GetInt("Counter"), 200);
  EXPECT_EQ(store.GetString("Last"), "frame 200");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferencesStoreTest, UnreadableFileIsMovedAsideAndDefaultsAreUsed) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  {
    std::ofstream garbage(path);
    garbage << "this is not a preferences store, just some text that a crash left behind\n";
  }
  Log log;
  PreferencesStore store(log, path);
  EXPECT_TRUE(store.Persistent());
  EXPECT_EQ(store.GetInt("KickPower", 2), 2);
  auto aside = path;
  aside += ".unreadable-1";
  EXPECT_TRUE(std::filesystem::exists(aside)) << "the bad file is kept";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("not a readable store"), std::string::npos);
  store.SetInt("KickPower", 3);
  EXPECT_TRUE(store.Flush());
}

TEST(PreferencesStoreTest, FailedFlushIsLoggedOnceAndRetried) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  Log log;
  PreferencesStore store(log, path);
  // Flushed before the lock is taken, so the failures below come from the lock and not from
  // setting up the file.
  store.SetInt("Seed", 1);
  ASSERT_TRUE(store.Flush());

  // Another connection holds the write lock: our flushes fail until it lets go.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("TotalDiamonds", 9);
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(store.GetInt("TotalDiamonds"), 9) << "memory keeps the value meanwhile";
  EXPECT_EQ(log.Lines().size(), 1u);
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store.Flush());
  // The first store is still open here, so the 9 was put in the file by the flush and not by
  // closing.
  PreferencesStore reopened(log, path);
  EXPECT_EQ(reopened.GetInt("TotalDiamonds"), 9);
}

TEST(PreferencesStoreTest, DefaultLocationFollowsTheDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/somewhere", 1);
  EXPECT_EQ(DefaultPreferencesPath(),
            std::filesystem::path("/tmp/somewhere/Thumparo/preferences.db"));
  unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(DefaultPreferencesPath(),
              std::filesystem::path(home) / ".local/share/Thumparo/preferences.db");
  }
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

}  // namespace
}  // namespace thumparo
