// Every level file of the game, hand-made or generated, is fair by the generator's own rules,
// and writes back in the house layout exactly as it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/assets.h"
#include "content/level/level_file.h"
#include "levelgen/level_writer.h"
#include "levelgen/track_check.h"
#include "platform/data/json_reader.h"

namespace thumparo {
namespace {

std::vector<std::string> LevelFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SourceAssetsDir() / "levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

class LevelFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelFileTest, IsFair) {
  const LevelData level = LoadLevelFile(SourceAssetsDir() / "levels" / GetParam());
  EXPECT_EQ(FairnessProblems(level), std::vector<std::string>());
}

TEST_P(LevelFileTest, WritesBackAsItReads) {
  const LevelData level = LoadLevelFile(SourceAssetsDir() / "levels" / GetParam());
  const std::string text = LevelFileText(level);
  EXPECT_EQ(LevelFileText(ParseLevel(nlohmann::json::parse(text), GetParam())), text);
}

INSTANTIATE_TEST_SUITE_P(Assets, LevelFileTest, ::testing::ValuesIn(LevelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return "level" + param.param.substr(0, param.param.find('.'));
                         });

}  // namespace
}  // namespace thumparo
