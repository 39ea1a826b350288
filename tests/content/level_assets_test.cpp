#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "content/assets.h"
#include "content/game_scenes.h"
#include "content/level_file.h"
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

TEST(LevelAssetsTest, TheLevelsFollowTheMenuAndTheStartScreen) {
  const SceneList scenes = GameScenes({SourceAssetsDir()});
  ASSERT_GE(scenes.size(), 5u);
  EXPECT_EQ(scenes[0].name, "MenuManger");
  EXPECT_EQ(scenes[1].name, "Start");
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(scenes[static_cast<size_t>(i + 1)].name, std::to_string(i));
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
