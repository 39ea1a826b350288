/*
 * Runs the program headless with the bot and follows the report from the crowd through the fight
 * to the line that ends each level. Some cases prepare the preferences or a whole assets directory
 * beforehand, so that a purchase or a bad level file shows in the report, the exit status or the
 * stored values. The test and the program share the preferences only through the file, so a store
 * that the test writes has to be flushed and closed before the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/program.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/level_text.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::CountOf;
using testing::LevelText;
using testing::ProgramRun;
using testing::RunWith;

// The parameter is the scene's name, which is also the level's name in the report.
class AutoplayTest : public ::testing::TestWithParam<const char*> {};

// The last level line names the fight's outcome.
std::string LevelLine(const std::string& out) {
  // Start is the position of the newline, not of the text. In "a\nlevel 1: won\n" start is 1 and
  // end is 14, so 12 characters are taken from position 2: "level 1: won".
  const size_t start = out.rfind("\nlevel ");
  if (start == std::string::npos) return "";
  const size_t end = out.find('\n', start + 1);
  // Without a closing newline, end is npos, and as a length that takes everything to the end of
  // the text.
  return out.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

TEST_P(AutoplayTest, TheBotPlaysTheLevelThroughTheFightToItsEndLine) {
  testing::TempDir dir;
  const std::string scene = GetParam();
  const ProgramRun run = RunWith(
      {"--headless", "--autoplay", "--scene", scene, "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(CountOf(run.out, "\nlevel " + scene + ": "), 1) << run.out;
  EXPECT_NE(run.out.find(" crowd +1 ("), std::string::npos) << "the bot collects its colour";
  // regex_match has to cover the whole line, so nothing may follow the bracket. Health has no sign
  // here, so a win with negative health would not match.
  const std::regex won("level " + scene +
                       R"(: won \(ladder X\d\.\d, boss hits \d+, player health \d+\.\d\d\))");
  EXPECT_TRUE(std::regex_match(LevelLine(run.out), won)) << run.out;
  // The fight, one line per event.
  const std::regex event(R"(t=\d+\.\d\d (player punch|boss left punch|boss right punch|)"
                         R"(boss hit \(health -?\d+\.\d\d\)|player hit \(health \d+\.\d\d\)|)"
                         R"(boss down|boss lands on X\d\.\d)\n)");
  // Cutting each event to nine characters drops its changing numbers: "boss hit (health 3.20)"
  // becomes "boss hit " and "boss lands on X1.4" becomes "boss land". The set then holds each kind
  // once, and all seven have to occur.
  std::set<std::string> kinds;
  // The default-made iterator marks the end of the matches. Group 1 is the event without its time.
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), event), end; it != end; ++it)
    kinds.insert((*it)[1].str().substr(0, 9));
  EXPECT_EQ(kinds, (std::set<std::string>{"boss down", "boss hit ", "boss land", "boss left",
                                          "boss righ", "player hi", "player pu"}))
      << run.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayTest, ::testing::Values("1", "2", "3"));

// Between levels the bot buys the cheaper power level it can afford; a kick level more sends the
// beaten boss one step further up the ladder.
TEST(AutoplayTest, TheBotBuysAPowerLevelWhenItCanAffordOne) {
  testing::TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  {
    // This inner scope closes the store before the program opens the same file.
    Log log;
    PreferencesStore store(log, prefs);
    store.SetInt("TotalDiamonds", 25);
    // At 60 the multiplier is out of reach of 25 diamonds, which leaves the kick level. That costs
    // 10, so 15 remain and the first diamond on the track makes 16.
    store.SetInt("ToUnlockMultXPower", 60);
    ASSERT_TRUE(store.Flush());
  }
  const ProgramRun run = RunWith({"--headless", "--autoplay", "--scene", "1", "--prefs", prefs});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(LevelLine(run.out).find("won (ladder X1.6, "), std::string::npos) << run.out;
  // A second store, opened after the run, reads what the program saved rather than values held in
  // memory.
  Log log;
  const PreferencesStore store(log, prefs);
  EXPECT_EQ(store.GetInt("KickPower"), 3);
  EXPECT_EQ(store.GetInt("ToUnlockKickPower"), 60);
  // The second argument is the value for a key that is not stored, so this holds whether the
  // multiplier was never written or was written unchanged.
  EXPECT_EQ(store.GetInt("MultXPower", 2), 2) << "one purchase a level";
  EXPECT_NE(run.out.find(" diamond 1 (total 16)"), std::string::npos)
      << "the run starts from the 15 left\n"
      << run.out;
}

TEST(AutoplayTest, AFrameCountStopsTheBotEarly) {
  testing::TempDir dir;
  const ProgramRun run = RunWith({"--headless", "--autoplay", "--scene", "1", "--frames", "90",
                                  "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("headless: 90 frames"), std::string::npos) << run.out;
  // A level line would mean that the level had ended within the 90 frames.
  EXPECT_EQ(run.out.find("level 1: "), std::string::npos) << run.out;
}

struct LevelFileCase {
  const char* file;
  const char* scene;  // what the run report calls it
};

class LevelFileTest : public ::testing::TestWithParam<LevelFileCase> {};

// The file plays even when its name is the name of one of the game's scenes.
TEST_P(LevelFileTest, TheFilePlaysAsASceneNamedAfterIt) {
  testing::TempDir dir;
  const std::string file = (dir / GetParam().file).string();
  // Written through a temporary stream, which closes the file before the run starts.
  std::ofstream(file) << LevelText(R"(
    {"type": "crowd", "z": 20, "color": "Pink", "count": 3, "layout": "column"},
    {"type": "stopPoint", "z": 50}, {"type": "finish", "z": 60})");
  const ProgramRun run = RunWith(
      {"--headless", "--autoplay", "--level-file", file, "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The whole line is compared, figures included, so the fight has to come out the same on each
  // run and under each of the three names. A change to the bot, the damage or the timing can show
  // up here.
  EXPECT_EQ(LevelLine(run.out), std::string("level ") + GetParam().scene +
                                    ": won (ladder X1.4, boss hits 9, player health 2.03)")
      << run.out;
  EXPECT_EQ(CountOf(run.out, " crowd +1 (Pink)"), 3) << "the file's three members: " << run.out;
  EXPECT_EQ(run.out.find(" diamond 1 ("), std::string::npos) << "no level of the game: " << run.out;
}

INSTANTIATE_TEST_SUITE_P(Names, LevelFileTest,
                         ::testing::Values(LevelFileCase{"tiny-run.json", "tiny-run"},
                                           LevelFileCase{"1.json", "1.json"},
                                           LevelFileCase{"MenuManger.json", "MenuManger.json"}),
                         [](const auto& p) {
                           // Dots and hyphens are not allowed in test names, so "MenuManger.json"
                           // becomes "MenuMangerjson".
                           std::string name = p.param.scene;
                           std::erase(name, '.');
                           std::erase(name, '-');
                           return name;
                         });

TEST(AutoplayTest, ABadLevelFileIsOneLineAndExitOne) {
  testing::TempDir dir;
  const std::string file = (dir / "broken.json").string();
  std::ofstream(file) << R"({"schemaVersion": 1, "pieces": [{"type": "crowd", "z": 5,
    "color": "Blue"}]})";
  const ProgramRun run = RunWith(
      {"--headless", "--autoplay", "--level-file", file, "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 1);
  // The one newline is that of the error line itself; a further message or warning would fail
  // here.
  EXPECT_EQ(CountOf(run.err, "\n"), 1) << run.err;
  EXPECT_NE(run.err.find("broken.json: "), std::string::npos) << run.err;
}

// A bad level file among the game's assets stops the run with its one line when its level is
// about to start, whether the run starts there or reaches it, and not before.
struct BadAssetsRun {
  const char* name;
  std::vector<std::string> args;
  int status;
  // Levels that end before the run stops. ReachingIt finishes level 1 and stops at level 2, so it
  // expects one line together with status 1.
  int levelLines;
};

class BadLevelAssetsTest : public ::testing::TestWithParam<BadAssetsRun> {};

TEST_P(BadLevelAssetsTest, StopsTheRunWhenItsLevelStarts) {
  testing::TempDir dir;
  const std::filesystem::path assets = dir / "assets";
  // The build has to define the macro as a string literal, because it is joined to "/assets" at
  // compile time.
  const std::filesystem::path source = THUMPARO_SOURCE_DIR "/assets";
  std::filesystem::create_directories(assets / "levels");
  std::filesystem::copy_file(source / "settings.json", assets / "settings.json");
  std::filesystem::copy_file(source / "levels" / "1.json", assets / "levels" / "1.json");
  // Level 2 lacks its environment, and the levels after it are absent altogether. A run that stays
  // on level 1 must not mind either.
  std::ofstream(assets / "levels" / "2.json") << R"({"schemaVersion": 1, "pieces": []})";
  std::vector<std::string> args = {"--headless",    "--autoplay", "--assets",
                                   assets.string(), "--prefs",    (dir / "prefs.db").string()};
  // The case's own arguments follow the shared ones.
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const ProgramRun run = RunWith(args);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_EQ(CountOf(run.out, "\nlevel "), GetParam().levelLines) << run.out;
  // A failing run names the file once. A run that never reaches level 2 must not mention it, which
  // would show that the file had been checked too early.
  EXPECT_EQ(CountOf(run.err, "2.json"), GetParam().status == 0 ? 0 : 1) << run.err;
  if (GetParam().status != 0) {
    // The run's last line says what is wrong where.
    const size_t lastLine = run.err.rfind('\n', run.err.size() - 2) + 1;
    // The search for the last line starts two characters before the end to skip the closing
    // newline: in "a\nb\n" it starts at 2, finds the newline at 1 and gives 2. With one line only,
    // rfind returns npos and adding 1 wraps to 0, the start of the text.
    EXPECT_EQ(run.err.substr(lastLine, 10), "thumparo: ") << run.err;
    // Searching from lastLine keeps an earlier line from satisfying this.
    EXPECT_NE(run.err.find("2.json: environment: missing", lastLine), std::string::npos) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BadLevelAssetsTest,
    ::testing::Values(BadAssetsRun{"OtherLevelsPlay", {"--scene", "1"}, 0, 1},
                      BadAssetsRun{"StartingOnIt", {"--scene", "2"}, 1, 0},
                      BadAssetsRun{"ReachingIt", {"--scene", "1", "--levels", "2"}, 1, 1}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace thumparo
