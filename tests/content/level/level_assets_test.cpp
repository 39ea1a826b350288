#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/assets.h"
#include "content/game_scenes.h"
#include "content/level/level_file.h"
#include "level/game_master.h"
#include "platform/data/json_reader.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

std::vector<std::filesystem::path> LevelFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(SourceAssetsDir() / "levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(LevelAssetsTest, EveryLevelFileLoads) {
  const auto files = LevelFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    try {
      const LevelData level = LoadLevelFile(file);
      EXPECT_FALSE(level.pieces.empty()) << file;
    } catch (const FormatError& e) {
      FAIL() << "invalid level file: " << e.what();
    }
  }
}

// A decent player can wear the crown and start the power-up: the level offers enough members
// of the colours the player runs in.
TEST(LevelAssetsTest, CrownAndPowerUpAreWithinReach) {
  for (const auto& file : LevelFiles()) {
    const LevelData level = LoadLevelFile(file);
    std::string color = "Pink";
    int bestRun = 0;  // members of the player's colour met before the colour changes
    int run = 0;
    for (const TrackPiece& piece : level.pieces) {
      const auto* gate = std::get_if<GatePiece>(&piece.settings);
      // Full-width gates cannot be missed; narrow ones are a choice.
      if (gate && gate->width >= 2 * kTrackHalfWidth && gate->color != color) {
        color = gate->color;
        run = 0;
      }
      const auto* crowd = std::get_if<CrowdPiece>(&piece.settings);
      if (crowd && crowd->color == color) {
        run += crowd->count;
        bestRun = std::max(bestRun, run);
      }
    }
    EXPECT_GE(bestRun, level.toObtainCrown) << file;
    EXPECT_GE(bestRun, level.toObtainPowerUp) << file;
  }
}

// Levels "1" … "59" at build indices 2 … 60, and no level file that no scene reads (a file
// named out of the run, or after a gap, would be left out without a word).
TEST(LevelAssetsTest, EveryLevelFileIsAScene) {
  const SceneList scenes = GameScenes({SourceAssetsDir()});
  ASSERT_EQ(scenes.size(), 61u);
  EXPECT_EQ(scenes[0].name, "MenuManger");
  EXPECT_EQ(scenes[1].name, "Start");
  std::set<std::string> names;
  for (int i = 1; i <= 59; ++i) {
    EXPECT_EQ(scenes[static_cast<size_t>(i + 1)].name, std::to_string(i));
    names.insert(std::to_string(i) + ".json");
  }
  for (const auto& file : LevelFiles())
    EXPECT_TRUE(names.count(file.filename().string())) << file << " is no scene's level";
}

// The fight decides the level by the runner's size: the boss needs 10 to 13 hits, so it strikes
// three times; a runner of 1.625 or more survives the three blows, and one no wider than 1.4,
// always hit for 0.5, falls at the third. The boss's last hit must be the kick that beats it.
TEST(LevelAssetsTest, TheFightIsWonBigAndLostSmall) {
  constexpr float kSizeLength = 1.7320508f;  // of a size (1, 1, 1)
  for (const auto& file : LevelFiles()) {
    const LevelData level = LoadLevelFile(file);
    const float bossHealth = kSizeLength * level.boss.scale * level.boss.mulRate;
    const int hits = static_cast<int>(std::ceil(bossHealth / level.boss.damageRate - 1e-4f));
    EXPECT_GE(hits, 10) << file;
    EXPECT_LE(hits, 13) << file;
    EXPECT_GE(level.boss.damageRate, 0.25f) << file << ": the kick comes below 0.25 health";
    auto health = [&](float size) { return kSizeLength * size * level.player.mulRate; };
    EXPECT_GT(health(1.625f) - 3 * level.player.damageRate, 0) << file;
    EXPECT_LE(health(1.375f) - 3 * 0.5f, 0) << file;
  }
}

// A level's file is read when its scene is first loaded: a bad one throws out of that load,
// before the scene that was playing goes, and leaves the levels before it playable.
TEST(LevelAssetsTest, ABadLevelFileStopsTheLoadOfItsLevel) {
  testing::TempDir temp;
  const std::filesystem::path dir = temp.Path();
  std::filesystem::create_directories(dir / "levels");
  std::filesystem::copy_file(SourceAssetsDir() / "levels" / "1.json", dir / "levels" / "1.json",
                             std::filesystem::copy_options::overwrite_existing);
  {
    std::ofstream bad(dir / "levels" / "2.json");
    bad << R"({"schemaVersion": 1, "pieces": []})";
  }
  EngineOptions options;
  options.scenes = GameScenes({dir});
  ASSERT_EQ(options.scenes.size(), 4u) << "both files listed";
  Engine engine(std::move(options));
  ASSERT_TRUE(engine.LoadSceneNow("1"));
  const Ref<GameMaster> playing = GameMaster::instance;
  ASSERT_TRUE(playing);
  try {
    engine.LoadSceneNow("2");
    ADD_FAILURE() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("2.json"), std::string::npos) << e.what();
  }
  EXPECT_EQ(engine.ActiveSceneName(), "1");
  EXPECT_TRUE(playing) << "the level that was playing is still there";
}
}  // namespace
}  // namespace thumparo
