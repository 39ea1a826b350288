// The level generator: the same number and seed give the same file, on every machine; what it
// makes reads back as the game reads it, passes the fairness checks and the crown and power-up
// thresholds a hand-made level must meet; and the levels grow harder with the number.
#include "levelgen/level_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "content/level/level_file.h"
#include "levelgen/level_writer.h"
#include "levelgen/track_check.h"
#include "platform/data/json_reader.h"

namespace thumparo {
namespace {

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

struct Golden {
  int number;
  uint64_t seed;
  uint64_t hash;  // of the file text
};

class GeneratorGoldenTest : public ::testing::TestWithParam<Golden> {};

// A changed hash means every generated level changes with it: regenerate levels 13 to 59 (see
// docs/levels.md) in the same commit, and update the hashes here.
TEST_P(GeneratorGoldenTest, TheSameNumberAndSeedGiveTheSameFile) {
  const Golden& golden = GetParam();
  const std::string text = LevelFileText(GenerateLevel(golden.number, golden.seed));
  EXPECT_EQ(text, LevelFileText(GenerateLevel(golden.number, golden.seed)));
  char hash[32];
  std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(Fnv1a(text)));
  char expected[32];
  std::snprintf(expected, sizeof expected, "0x%016llx",
                static_cast<unsigned long long>(golden.hash));
  EXPECT_STREQ(hash, expected) << "level " << golden.number << ", seed " << golden.seed;
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratorGoldenTest,
                         ::testing::Values(Golden{13, kLevelSeed, 0x3ff3852cc2249483ull},
                                           Golden{36, kLevelSeed, 0x29eec51875a5229aull},
                                           Golden{59, kLevelSeed, 0x3f76b731eb70ded0ull},
                                           Golden{27, 7, 0xfd25c3f113394f94ull}),
                         [](const ::testing::TestParamInfo<Golden>& param) {
                           return "level" + std::to_string(param.param.number) + "seed" +
                                  std::to_string(param.param.seed);
                         });

TEST(GeneratorTest, AnotherSeedGivesAnotherLevelOfTheSameNumber) {
  const LevelData first = GenerateLevel(30, 1);
  const LevelData second = GenerateLevel(30, 2);
  EXPECT_NE(LevelFileText(first), LevelFileText(second));
  EXPECT_EQ(first.isSpecialLevel, second.isSpecialLevel);
  EXPECT_EQ(first.player.damageRate, second.player.damageRate) << "the fight goes by the number";
}

TEST(GeneratorTest, RefusesANumberOutsideTheRange) {
  EXPECT_THROW(GenerateLevel(0), std::invalid_argument);
  EXPECT_THROW(GenerateLevel(1000), std::invalid_argument);
}

// Members of one colour a runner meets in a row, with no full-width gate changing its colour.
int LongestRunOfOneColour(const LevelData& level) {
  std::string color = "Pink";
  int best = 0;
  int run = 0;
  for (const TrackPiece& piece : level.pieces) {
    const auto* gate = std::get_if<GatePiece>(&piece.settings);
    if (gate && gate->width >= 2 * kTrackHalfWidth && gate->color != color) {
      color = gate->color;
      run = 0;
    }
    const auto* crowd = std::get_if<CrowdPiece>(&piece.settings);
    if (crowd && crowd->color == color) best = std::max(best, run += crowd->count);
  }
  return best;
}

struct Made {
  int number;
  uint64_t seed;
};

class GeneratedLevelTest : public ::testing::TestWithParam<Made> {};

// Seeds other than the checked-in one: what a designer gets when trying another.
TEST_P(GeneratedLevelTest, ReadsBackAndPassesTheChecksOfAHandMadeLevel) {
  const auto [number, seed] = GetParam();
  const std::string label = "level " + std::to_string(number) + " seed " + std::to_string(seed);
  const std::string text = LevelFileText(GenerateLevel(number, seed));
  LevelData level;
  try {
    level = ParseLevel(nlohmann::json::parse(text), label);
  } catch (const std::exception& e) {
    FAIL() << e.what() << "\n" << text;
  }
  EXPECT_EQ(LevelFileText(level), text) << "the file reads back as it was written";
  EXPECT_EQ(FairnessProblems(level), std::vector<std::string>()) << label;
  EXPECT_GE(LongestRunOfOneColour(level), level.toObtainPowerUp) << label;
  EXPECT_GE(LongestRunOfOneColour(level), level.toObtainCrown) << label;
  EXPECT_EQ(level.isSpecialLevel, number % 4 == 3) << label;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedLevelTest,
                         ::testing::Values(Made{13, 2}, Made{15, 3}, Made{24, 4}, Made{31, 5},
                                           Made{40, 6}, Made{47, 7}, Made{52, 8}, Made{59, 9},
                                           Made{59, 10}));

// Mean over a stretch of levels: hazards per 100 units of track, and the health a boss blow
// takes.
struct Stretch {
  float hazards = 0;
  float blow = 0;
};

Stretch Measure(int first, int last) {
  Stretch stretch;
  for (int number = first; number <= last; ++number) {
    const LevelData level = GenerateLevel(number);
    float stopZ = 0;
    for (const TrackPiece& piece : level.pieces)
      if (std::holds_alternative<StopPointPiece>(piece.settings)) stopZ = piece.z;
    stretch.hazards += static_cast<float>(HazardAreas(level).size()) * 100 / stopZ;
    stretch.blow += level.player.damageRate;
  }
  const auto count = static_cast<float>(last - first + 1);
  return {stretch.hazards / count, stretch.blow / count};
}

TEST(GeneratorTest, LevelsGrowHarderWithTheNumber) {
  const Stretch early = Measure(13, 27);
  const Stretch middle = Measure(28, 43);
  const Stretch late = Measure(44, 59);
  EXPECT_LT(early.hazards, middle.hazards);
  EXPECT_LT(middle.hazards, late.hazards);
  EXPECT_LT(early.blow, middle.blow);
  EXPECT_LT(middle.blow, late.blow);
  EXPECT_LT(GenerateLevel(13).boss.scale, GenerateLevel(59).boss.scale);
}

}  // namespace
}  // namespace thumparo
