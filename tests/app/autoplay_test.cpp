/*
 * Runs the program headless with the bot playing and judges it by its exit status and by what it
 * writes to its output and error streams. Every run gets a preferences file in a temporary
 * directory of its own, so no run starts from the progress another has stored. Levels come either
 * from the game, chosen by scene name, or from a file that the test writes first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/program.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::ProgramRun;
using testing::RunWith;

// Searches on from one character past each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The parameter is the scene's name, which the report repeats in its level line.
class AutoplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayTest, TheBotPlaysTheLevelToItsEndLine) {
  testing::TempDir dir;
  const std::string scene = GetParam();
  const ProgramRun run = RunWith(
      {"--headless", "--autoplay", "--scene", scene, "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The newline ties the match to the start of a line, and the colon keeps level 1 from matching a
  // level 10.
  EXPECT_EQ(CountOf(run.out, "\nlevel " + scene + ": "), 1) << run.out;
  EXPECT_NE(run.out.find(" crowd +1 ("), std::string::npos) << "the bot collects its colour";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayTest, ::testing::Values("1", "2", "3"));

TEST(AutoplayTest, AFrameCountStopsTheBotEarly) {
  testing::TempDir dir;
  const ProgramRun run = RunWith({"--headless", "--autoplay", "--scene", "1", "--frames", "90",
                                  "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("headless: 90 frames"), std::string::npos) << run.out;
  // Being cut off is still a success with status 0, but the level has not ended, so its line must
  // be absent.
  EXPECT_EQ(run.out.find("level 1: "), std::string::npos) << run.out;
}

// A file's name and the scene name it leads to. "tiny-run.json" loses its extension, while
// "1.json" keeps it, since a plain "1" is already a scene of the game.
struct LevelFileCase {
  const char* file;
  const char* scene;  // what the run report calls it
};

class LevelFileTest : public ::testing::TestWithParam<LevelFileCase> {};

// The file plays even when its name is the name of one of the game's scenes.
TEST_P(LevelFileTest, TheFilePlaysAsASceneNamedAfterIt) {
  testing::TempDir dir;
  const std::string file = (dir / GetParam().file).string();
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the program reads it.
  std::ofstream(file) << R"({
    "schemaVersion": 1,
    "environment": {
      "skies": [{"top": "#4FA8FF", "bottom": "#DDF1FF"}], "fogColors": ["#CFE8FF"],
      "waterTextures": ["lagoon"],
      "rainbow": {"sky": {"top": "#FF66CC", "bottom": "#66FFFF"}, "fogColor": "#FFD0F0",
                  "waterTexture": "rainbow"}
    },
    "thresholds": {"toObtainCrown": 2, "totalCollectablePartner": 3, "toObtainPowerUp": 3},
    "pieces": [
      {"type": "crowd", "z": 20, "color": "Pink", "count": 3, "layout": "column"},
      {"type": "stopPoint", "z": 50}, {"type": "finish", "z": 60}
    ]
  })";
  const ProgramRun run = RunWith(
      {"--headless", "--autoplay", "--level-file", file, "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(std::string("level ") + GetParam().scene + ": reached the fight spot"),
            std::string::npos)
      << run.out;
  // The report has one line for each member gathered, so the single crowd piece with a count of 3
  // gives three lines.
  EXPECT_EQ(CountOf(run.out, " crowd +1 (Pink)"), 3) << "the file's three members: " << run.out;
  EXPECT_EQ(run.out.find("diamond"), std::string::npos) << "no level of the game: " << run.out;
}

INSTANTIATE_TEST_SUITE_P(Names, LevelFileTest,
                         ::testing::Values(LevelFileCase{"tiny-run.json", "tiny-run"},
                                           LevelFileCase{"1.json", "1.json"},
                                           LevelFileCase{"MenuManger.json", "MenuManger.json"}),
                         [](const auto& p) {
                           // Test names may hold only letters, digits and underscores, so
                           // "tiny-run" becomes "tinyrun" and "1.json" becomes "1json". The
                           // results must stay distinct.
                           std::string name = p.param.scene;
                           std::erase(name, '.');
                           std::erase(name, '-');
                           return name;
                         });

TEST(AutoplayTest, ABadLevelFileIsOneLineAndExitOne) {
  testing::TempDir dir;
  const std::string file = (dir / "broken.json").string();
  // This parses as JSON but does not make a level: it has no environment, for one.
  std::ofstream(file) << R"({"schemaVersion": 1, "pieces": [{"type": "crowd", "z": 5,
    "color": "Blue"}]})";
  const ProgramRun run = RunWith(
      {"--headless", "--autoplay", "--level-file", file, "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(run.status, 1);
  // Counting newlines checks that the error is reported once and that nothing else reaches the
  // error stream.
  EXPECT_EQ(CountOf(run.err, "\n"), 1) << run.err;
  EXPECT_NE(run.err.find("broken.json: "), std::string::npos) << run.err;
}

}  // namespace
}  // namespace thumparo
