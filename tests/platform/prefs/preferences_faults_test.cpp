// Stores that cannot be used as they are: each is one clear line, nothing is deleted or
// overwritten, and the game goes on with what could be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/temp_dir.h"
#include "support/test_vfs.h"

namespace thumparo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::TempDir;
using testing::TestVfs;
namespace fs = std::filesystem;

// Serves as both user id and group id when a test run by root gives up its rights.
constexpr uid_t kNobody = 65534;

// A file that cannot be opened gives an empty string, just as an empty file does; check that it
// exists where the difference matters.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file below `folder`, by its path relative to it, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Only regular files are read: opening a FIFO could block, and /dev/zero has no end. The check
  // follows links, and fs::relative resolves them, so a link to a file is recorded under its
  // target's name.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = Bytes(entry.path());
  return files;
}

// A store that holds "Seed" = 7, closed cleanly (its journal folded into the file).
void MakeStore(const fs::path& file) {
  Log log;
  PreferencesStore store(log, file);
  store.SetInt("Seed", 7);
  store.SetString("Name", "Ada");
  // This makes three keys in all. The ReadOnlyFolder case expects "read 3 keys" in its line, so a
  // key added here changes that text too.
  store.SetInt("TotalDiamonds", 40);
}

// What the game saw of a store: opened, read, one change written, closed.
struct Seen {
  bool persistent = false;
  // Also what OpenAndSave passes as the default, so -1 means that "Seed" was not found.
  int seed = -1;
  std::vector<std::string> errors;
};

Seen OpenAndSave(const fs::path& file) {
  Log log;
  Seen seen;
  {
    PreferencesStore store(log, file);
    seen.persistent = store.Persistent();
    seen.seed = store.GetInt("Seed", -1);
    // Gives the store a reason to write, so that a case also shows whether saving would harm the
    // files it found. The flush may fail here; its result shows in the log.
    store.SetInt("Level Number", 3);
    store.Flush();
  }
  // The store is closed by now, so errors from its closing flush are included. Lines of other
  // levels are left out.
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) seen.errors.emplace_back(line.text);
  return seen;
}

// The same, as a user without special rights: a super-user writes through any permission.
Seen OpenAndSaveUnprivileged(const fs::path& file) {
  if (geteuid() != 0) return OpenAndSave(file);
  // Giving up root cannot be undone within a process, so the work is done in a child. Its memory
  // is a copy, so the result comes back through the pipe as JSON.
  int channel[2];
  EXPECT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The group has to change first: after setuid the process no longer has the right to change
    // it.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    const Seen seen = OpenAndSave(file);
    const std::string report = nlohmann::json{
        {"persistent", seen.persistent},
        {"seed", seen.seed},
        {"errors", seen.errors}}.dump();
    (void)!write(channel[1], report.data(), report.size());
    // Leaves without unwinding the stack or running exit handlers, so objects copied by the fork,
    // such as the test's TempDir, are not destroyed in the child as well.
    _exit(0);
  }
  // The read loop below ends when no write end is open any more; with this one left open it would
  // wait forever.
  close(channel[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed";
  Seen seen;
  // The child ended before it could report. Parsing empty text would throw, so the defaults go
  // back and the failed expectation above tells the story.
  if (report.empty()) return seen;
  const auto json = nlohmann::json::parse(report);
  seen.persistent = json["persistent"];
  seen.seed = json["seed"];
  seen.errors = json["errors"].get<std::vector<std::string>>();
  return seen;
}

// Another process holding the store with an exclusive lock until the end of the test.
class LockingProcess {
 public:
  // Returns only after the child's byte has arrived, which is sent after its COMMIT, so the lock
  // is in place before the test opens the store. The file must already hold the prefs table.
  explicit LockingProcess(const fs::path& file) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    child_ = fork();
    if (child_ == 0) {
      sqlite3* database = nullptr;
      sqlite3_open(file.c_str(), &database);
      // In exclusive locking mode SQLite keeps the file lock after the COMMIT, where normal mode
      // would let it go. The UPDATE makes the transaction a real write.
      sqlite3_exec(database,
                   "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                   "UPDATE prefs SET value = 8 WHERE key = 'Seed'; COMMIT;",
                   nullptr, nullptr, nullptr);
      const char done = 'x';
      (void)!write(ready[1], &done, 1);
      for (;;) pause();
    }
    char done = 0;
    EXPECT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    close(ready[1]);
  }
  ~LockingProcess() {
    // The child sleeps in an endless loop, so it has to be killed; the system then drops its file
    // locks. Waiting for it makes sure that has happened before the test goes on.
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }

 private:
  pid_t child_ = 0;
};

// What a case sets up and needs alive while the store is opened. The test fills in the path before
// calling make, and ends the locker and the disk before it compares the files.
struct Scenario {
  fs::path store;
  std::unique_ptr<LockingProcess> locker;
  std::unique_ptr<TestVfs> disk;
};

struct BadStoreCase {
  const char* name;
  std::function<void(const fs::path& dir, Scenario&)> make;
  const char* line;  // in the one error line the opening gives
  bool persistent;   // whether a fresh file is in use afterwards
  bool movedAside;   // the file is kept as "<file>.unreadable-1" (else it stays in place)
  int seed;          // what the game reads for "Seed"
  bool unprivileged = false;
};

// GoogleTest calls this to show the parameter in its messages; otherwise it would dump the bytes
// of the struct.
void PrintTo(const BadStoreCase& c, std::ostream* out) {
  *out << c.name;
}

class BadStoreTest : public ::testing::TestWithParam<BadStoreCase> {};

TEST_P(BadStoreTest, OneLineNothingLostAndTheGameGoesOn) {
  const BadStoreCase& c = GetParam();
  TempDir dir;
  const fs::path folder = dir / "data";
  fs::create_directory(folder);
  Scenario scenario;
  scenario.store = folder / "prefs.db";
  c.make(folder, scenario);
  // Taken after make, so whatever the case wrote itself, such as the locking process's update,
  // belongs to the state that must survive.
  const auto before = Snapshot(folder);

  const Seen seen =
      c.unprivileged ? OpenAndSaveUnprivileged(scenario.store) : OpenAndSave(scenario.store);

  ASSERT_FALSE(seen.errors.empty());
  // Only the first error is held to the path and the reason; further errors, for example from a
  // later flush, are allowed.
  EXPECT_THAT(seen.errors[0], HasSubstr(scenario.store.string()));
  EXPECT_THAT(seen.errors[0], HasSubstr(c.line));
  EXPECT_EQ(seen.errors[0].find('\n'), std::string::npos);
  EXPECT_THAT(seen.errors[0], Not(HasSubstr("*** in database"))) << "says nothing of the damage";
  EXPECT_EQ(seen.persistent, c.persistent);
  EXPECT_EQ(seen.seed, c.seed);
  scenario.locker.reset();
  scenario.disk.reset();
  // ReadOnlyFolder took the write permission away, and without it an ordinary user could not
  // delete the files inside.
  fs::permissions(folder, fs::perms::owner_all);
  const auto after = Snapshot(folder);
  for (const auto& [name, bytes] : before) {
    // "prefs.db" is 8 characters long, so substr(8) keeps only the ending: "prefs.db-wal" is
    // looked for as "prefs.db.unreadable-1-wal", and "prefs.db" as "prefs.db.unreadable-1".
    const std::string keptAs = c.movedAside && name.starts_with("prefs.db")
                                   ? "prefs.db.unreadable-1" + name.substr(8)
                                   : name;
    ASSERT_TRUE(after.contains(keptAs)) << name << " was deleted";
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
    EXPECT_TRUE(after.at(keptAs) == bytes) << name << " was changed";
  }
  // A store kept in memory must not leave new files behind. Fifo, LinkToADevice and
  // FullDiskForANewFile start with no regular file, so their snapshot is empty and they skip this.
  if (!c.persistent && !before.empty()) {
    EXPECT_EQ(after.size(), before.size()) << "no file was added";
  }
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file on return.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, BadStoreTest,
    ::testing::Values(
        BadStoreCase{"Garbage",
                     [](const fs::path&, Scenario& s) {
                       Write(s.store, "not a store, just some text a crash left behind\n");
                     },
                     "is not a readable store (file is not a database); kept it as", true, true,
                     -1},
        BadStoreCase{"GarbageWithItsJournals",
                     [](const fs::path&, Scenario& s) {
                       Write(s.store, "not a store either\n");
                       // The journals have to move along with the main file; left in place they
                       // would lie beside the fresh prefs.db as if they were its own.
                       Write(s.store.string() + "-wal", "a journal someone may want");
                       Write(s.store.string() + "-shm", "and its index");
                     },
                     "is not a readable store (file is not a database); kept it as", true, true,
                     -1},
        BadStoreCase{"CutShort",
                     [](const fs::path&, Scenario& s) {
                       MakeStore(s.store);
                       const std::string whole = Bytes(s.store);
                       // The header at the start stays whole, so the file still passes for a
                       // database and the damage shows only when its pages are checked.
                       Write(s.store, whole.substr(0, whole.size() - 2000));
                     },
                     "is damaged (quick_check:", true, true, -1},
        BadStoreCase{"Folder",
                     [](const fs::path&, Scenario& s) {
                       fs::create_directory(s.store);
                       Write(s.store / "keep.txt", "mine");
                     },
                     "is a folder, not a preferences file; progress is kept in memory only", false,
                     false, -1},
        BadStoreCase{"Fifo", [](const fs::path&, Scenario& s) { mkfifo(s.store.c_str(), 0644); },
                     "is a FIFO, not a preferences file; progress is kept in memory only", false,
                     false, -1},
        BadStoreCase{"LinkToAnotherStore",
                     [](const fs::path& folder, Scenario& s) {
                       // The target is a good store with "Seed" = 7, yet the case expects -1: a
                       // link is not followed even for reading.
                       MakeStore(folder / "elsewhere.db");
                       fs::create_symlink("elsewhere.db", s.store);
                     },
                     "is a symbolic link, not a preferences file; progress is kept in memory only",
                     false, false, -1},
        BadStoreCase{"LinkToADevice",
                     [](const fs::path&, Scenario& s) { fs::create_symlink("/dev/zero", s.store); },
                     "is a symbolic link, not a preferences file; progress is kept in memory only",
                     false, false, -1},
        BadStoreCase{"ReadOnlyFolder",
                     [](const fs::path& folder, Scenario& s) {
                       // The store has to be made while the folder can still be written. Under
                       // root, the folder and its parent then go to the user the child becomes, so
                       // that it can get in.
                       MakeStore(s.store);
                       if (geteuid() == 0) {
                         (void)!chown(folder.c_str(), kNobody, kNobody);
                         (void)!chown(folder.parent_path().c_str(), kNobody, kNobody);
                       }
                       // The owner may list and enter the folder but not create files in it. The
                       // values can still be read, so this case expects 7 although nothing can be
                       // saved.
                       fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                     },
                     "cannot be written (attempt to write a readonly database); read 3 keys from "
                     "it; progress is kept in memory only",
                     false, false, 7, true},
        BadStoreCase{"LockedByAnotherProcess",
                     [](const fs::path&, Scenario& s) {
                       MakeStore(s.store);
                       s.locker = std::make_unique<LockingProcess>(s.store);
                     },
                     "is locked by another process (database is locked); progress is kept in "
                     "memory only",
                     false, false, -1},
        BadStoreCase{"FullDisk",
                     [](const fs::path&, Scenario& s) {
                       // The store is made before the disk fills up, so opening it works and gives
                       // 7; only the later flush fails, and the store stays persistent.
                       MakeStore(s.store);
                       s.disk = std::make_unique<TestVfs>();
                       s.disk->full = true;
                     },
                     "failed (database or disk is full); will retry", true, false, 7},
        BadStoreCase{"FullDiskForANewFile",
                     [](const fs::path&, Scenario& s) {
                       // With no file to start from, the same full disk already stops the opening,
                       // so this case ends in memory only.
                       s.disk = std::make_unique<TestVfs>();
                       s.disk->full = true;
                     },
                     "cannot be used (database or disk is full); progress is kept in memory only",
                     false, false, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BadStoreTest, ASecondBadFileIsKeptBesideTheFirst) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  auto first = path;
  first += ".unreadable-1";
  Write(first, "the first bad file");
  Write(path, "the second bad file");
  Log log;
  PreferencesStore store(log, path);
  auto second = path;
  second += ".unreadable-2";
  EXPECT_EQ(Bytes(first), "the first bad file");
  EXPECT_EQ(Bytes(second), "the second bad file");
  EXPECT_TRUE(log.ContainsFragment("kept it as " + second.string()));
  store.SetInt("KickPower", 3);
  EXPECT_TRUE(store.Flush()) << "the fresh file takes the game's progress";
}

// A bad store moved aside before, whose main file was later deleted, left a journal behind: the
// next bad store is kept under a number none of its three names holds.
class LeftoverJournalTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LeftoverJournalTest, IsNotOverwrittenByTheNextBadStoresJournal) {
  TempDir dir;
  const std::string path = (dir / "prefs.db").string();
  const std::string suffix = GetParam();
  // The name ending in .unreadable-1 is itself free here. A search that looked at that name alone
  // would pick 1 and move the new journal or index over this leftover.
  Write(path + ".unreadable-1" + suffix, "the leftover");
  Write(path, "a bad store");
  Write(path + "-wal", "its journal");
  Write(path + "-shm", "its index");
  Log log;
  PreferencesStore store(log, path);
  EXPECT_TRUE(log.ContainsFragment("kept it as " + path + ".unreadable-2"));
  EXPECT_EQ(Bytes(path + ".unreadable-1" + suffix), "the leftover");
  EXPECT_EQ(Bytes(path + ".unreadable-2"), "a bad store");
  EXPECT_EQ(Bytes(path + ".unreadable-2-wal"), "its journal");
  EXPECT_EQ(Bytes(path + ".unreadable-2-shm"), "its index");
}

// The name generator skips the dash, turning "-wal" into "wal", because GoogleTest does not accept
// a dash in a test name.
INSTANTIATE_TEST_SUITE_P(Journals, LeftoverJournalTest, ::testing::Values("-wal", "-shm"),
                         [](const auto& p) { return std::string(p.param + 1); });

TEST(BadStoreTest, AHugeFileIsMovedAsideUnread) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  // These 15 characters and the zero bytes added by the resize make up the opening mark of an
  // SQLite file, so it is the size that gets this one refused.
  Write(path, "SQLite format 3");
  // 16 << 30 is 17179869184, the number expected in the log line; it does not fit a 32-bit int,
  // hence the wide type.
  fs::resize_file(path, std::uintmax_t{16} << 30);  // sparse: no block written
  Log log;
  PreferencesStore store(log, path);
  auto aside = path;
  aside += ".unreadable-1";
  EXPECT_EQ(fs::file_size(aside), std::uintmax_t{16} << 30);
  EXPECT_TRUE(log.ContainsFragment("is not a readable store (it is 17179869184 bytes long"));
  store.SetInt("KickPower", 3);
  EXPECT_TRUE(store.Flush()) << "the fresh file takes the game's progress";
}

TEST(BadStoreTest, ADamagedStoreKeepsWhatItCouldReadInItsFreshFile) {
  TempDir dir;
  const auto path = dir / "prefs.db";
  {
    Log log;
    PreferencesStore store(log, path);
    // Enough keys for several pages, so a cut at the end leaves the first ones readable.
    for (int i = 0; i < 300; ++i) store.SetString("Key" + std::to_string(1000 + i), "value");
  }
  // The store is closed, so its journal is folded in and the main file alone holds all 300 keys.
  const std::string whole = Bytes(path);
  Write(path, whole.substr(0, whole.size() - 3000));

  Log log;
  size_t kept = 0;
  {
    PreferencesStore store(log, path);
    kept = store.Entries().size();
    // How many keys survive depends on how SQLite laid out the pages, so only the limits are
    // fixed: 0 would mean nothing was rescued, 300 that the cut cost nothing.
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 300u);
    for (const auto& [key, value] : store.Entries())
      EXPECT_EQ(std::get<std::string>(value), "value");
    EXPECT_TRUE(log.ContainsFragment("and started a fresh file with the " + std::to_string(kept) +
                                     " keys it could read"));
  }
  // The store that did the rescue is closed by now, so this count comes from the fresh file and
  // not from its memory.
  PreferencesStore reopened(log, path);
  EXPECT_EQ(reopened.Entries().size(), kept) << "what was read went into the fresh file";
}

}  // namespace
}  // namespace thumparo
