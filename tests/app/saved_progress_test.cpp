// Saved progress as the program shows it: the store's lines reach the terminal, a run whose
// progress is lost fails, the window's notice shows each problem once, and the dump only reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

#include "app/player_notice.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/test_vfs.h"

namespace thumparo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramRun;
using testing::RunWith;
using testing::TempDir;
using testing::TestVfs;
namespace fs = std::filesystem;

// Maps each file name in the folder to its bytes. Comparing two snapshots shows a changed file and
// also one added or removed, such as the journal files SQLite puts beside a database. The folder
// must hold no subfolders that matter, as it is not searched any deeper.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

TEST(SavedProgressTest, TheStoresStartUpLineReachesTheTerminal) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  std::ofstream(prefs) << "scribbles";
  const ProgramRun run = RunWith({"--headless", "--frames", "10", "--prefs", prefs.string()});
  // An unreadable store is reported but does not fail the run; the dump of the same kind of file,
  // further down, ends with status 1.
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.err, HasSubstr(prefs.string() + " is not a readable store"));
}

TEST(SavedProgressTest, ARunWhoseProgressIsLostSaysSoAndFails) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  TestVfs disk;
  // Set before the run, so that the store already fails when it is being made and progress has
  // nowhere to go but memory.
  disk.full = true;  // no fresh file can be made
  const ProgramRun run =
      RunWith({"--headless", "--autoplay", "--scene", "1", "--prefs", prefs.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("cannot be used (database or disk is full)"));
  EXPECT_THAT(run.err, HasSubstr("could not be saved to " + prefs.string()));
  // Makes sure there was something to lose: the failure has to come from real progress, not from
  // an empty run.
  EXPECT_THAT(run.out, HasSubstr("diamond 1")) << "the bot picked up diamonds to save";
}

TEST(SavedProgressTest, AStartWithAnUnchangedStoreLeavesTheFileUntouched) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  // The first start makes the store; a bot's run then saves progress into it.
  ASSERT_EQ(RunWith({"--headless", "--frames", "1", "--prefs", prefs.string()}).status, 0);
  // Puts real progress in the store, so the starts below meet a used file and not just a freshly
  // made one.
  ASSERT_EQ(RunWith({"--headless", "--scene", "1", "--autoplay", "--prefs", prefs.string()}).status,
            0);
  // Backdated, so that any write at all would move the time on.
  const fs::file_time_type backdated = fs::last_write_time(prefs) - std::chrono::hours(1);
  fs::last_write_time(prefs, backdated);
  const auto before = Snapshot(dir.Path());

  // The second start also shows that the first left nothing behind that would cause a write later.
  for (int start = 0; start < 2; ++start) {
    const ProgramRun run = RunWith({"--headless", "--frames", "10", "--prefs", prefs.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Snapshot(dir.Path()), before) << "start " << start;
    EXPECT_EQ(fs::last_write_time(prefs), backdated) << "start " << start;
  }
}

TEST(SavedProgressTest, TheDumpOfABadFileSaysWhyAndLeavesEveryFileAsItWas) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  std::ofstream(prefs) << "scribbles";
  const auto before = Snapshot(dir.Path());
  const ProgramRun dump = RunWith({"prefs", "dump", "--prefs", prefs.string()});
  EXPECT_EQ(dump.status, 1);
  EXPECT_EQ(dump.out, "");
  EXPECT_EQ(dump.err,
            "thumparo: " + prefs.string() + " is not a readable store (file is not a database)\n");
  EXPECT_EQ(Snapshot(dir.Path()), before);
}

TEST(SavedProgressTest, TheDumpReadsWhatIsStillInTheJournalWithoutTouchingIt) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  // A game that is still running (or was killed): its last writes are only in the journal.
  sqlite3* game = nullptr;
  // This connection stays open during the dump. Closing the last connection to a database in WAL
  // mode normally copies the journal into the main file and deletes it, and the case under test
  // would be gone.
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &game), SQLITE_OK);
  // With automatic checkpoints off, the committed row stays in the journal, so a dump that read
  // only the main file would miss the 12.
  ASSERT_EQ(sqlite3_exec(game,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                         "WITHOUT ROWID; INSERT INTO prefs VALUES ('TotalDiamonds', 12);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto before = Snapshot(dir.Path());
  ASSERT_TRUE(before.contains("prefs.db-wal"));

  const ProgramRun dump = RunWith({"prefs", "dump", "--prefs", prefs.string()});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_THAT(dump.out, HasSubstr("\"TotalDiamonds\": 12"));
  // The folder now holds the journal's files too, so a checkpoint made by the dump would show as a
  // difference. The comparison must come before the close below, which may change these files
  // itself.
  EXPECT_EQ(Snapshot(dir.Path()), before);
  sqlite3_close(game);
}

// A store written by another program, with values no play of the game leaves: the level starts
// as with the top power level, one line says so, and the stored values stay as they were.
TEST(SavedProgressTest, AStoreOutsideTheGamesDomainStartsALevelWithOneLineAboutEachValue) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &other), SQLITE_OK);
  // The value column has no declared type, so SQLite keeps each value as given: 1000000 as an
  // integer and 'strong' as text.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                         "WITHOUT ROWID; INSERT INTO prefs VALUES ('MultXPower', 1000000), "
                         "('KickPower', 'strong');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  // Past the ladder's build (0.2 s) and the display's labels (0.5 s).
  const ProgramRun run =
      RunWith({"--headless", "--scene", "1", "--frames", "60", "--prefs", prefs.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The level may need a value more than once in its 60 frames, yet the complaint about it must
  // appear a single time.
  EXPECT_EQ(testing::CountOf(run.err, "MultXPower"), 1) << run.err;
  // A number out of range is brought to the nearest end, so 1000000 becomes 100. Text has no
  // nearest end, so "strong" is replaced by 2 below.
  EXPECT_THAT(run.err, HasSubstr("Preferences: \"MultXPower\" holds 1000000, outside 0 to 100; "
                                 "using 100\n"));
  EXPECT_EQ(testing::CountOf(run.err, "KickPower"), 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr("Preferences: \"KickPower\" holds the text \"strong\", not a "
                                 "whole number; using 2\n"));
  // The dump shows the stored values, which proves that the replacements were used for play and
  // not written back.
  const ProgramRun dump = RunWith({"prefs", "dump", "--prefs", prefs.string()});
  EXPECT_THAT(dump.out, HasSubstr("\"MultXPower\": 1000000"));
  EXPECT_THAT(dump.out, HasSubstr("\"KickPower\": \"strong\""));
}

TEST(SavedProgressTest, TheWindowsNoticeShowsEachProblemOnceForAFewSeconds) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  std::ofstream(prefs) << "scribbles";
  EngineOptions options;
  options.prefsPath = prefs.string();
  Engine engine(std::move(options));
  PlayerNotice& notice = PlayerNotice::Show(engine);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(notice.Showing(), "Saved progress could not be read; the game starts afresh");
  // 6 * 60 + 5 is 365 steps of a sixtieth of a second, about 6.08 seconds: five frames past the
  // six the notice lasts.
  for (int frame = 0; frame < 6 * 60 + 5; ++frame) engine.Step(1.0 / 60.0);
  EXPECT_EQ(notice.Showing(), "") << "gone after six seconds, and not shown again";

  // Saving stops working later on: that is a new notice.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so the engine's next
  // save meets a locked database. Its success also shows that the scribbled file has been replaced
  // by a usable store, since SQLite would refuse to begin on the old one.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  engine.GetPrefs().SetInt("TotalDiamonds", 3);
  engine.Step(1.0 / 60.0);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(notice.Showing(), "Progress can't be saved: database is locked");
  // Gives the lock back before the engine is destroyed at the end of the test.
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST(SavedProgressTest, TheWindowsNoticeShowsALinkThatDidNotOpenWithItsAddress) {
  Engine engine;
  // Stands in for the system's way of opening links, so no browser is started. Returning false
  // reports the failure; the notice then shows the address, not the "no browser" reason.
  engine.GetPlatform().SetUrlOpener([](const std::string&, std::string& problem) {
    problem = "no browser";
    return false;
  });
  PlayerNotice& notice = PlayerNotice::Show(engine);
  engine.GetPlatform().OpenUrl("https://thumparo.example.com/privacy");
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(notice.Showing(), "Could not open the link: https://thumparo.example.com/privacy");
}

}  // namespace
}  // namespace thumparo
