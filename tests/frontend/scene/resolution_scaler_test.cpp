#include "frontend/scene/resolution_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace thumparo {
namespace {

constexpr double kBudget = 1.0 / 60.0;
constexpr float kStep = 0.05f;

// A screen whose frame costs `fixed` seconds plus `fill` seconds at full resolution, the fill
// growing with the pixels drawn (the square of the scale).
struct Screen {
  double fixed = 0;
  double fill = 0;
  double Cost(float scale) const { return fixed + fill * scale * scale; }
};

// Plays `frames` frames on `cost`, each frame's time that of the scale it was drawn at, with up
// to `jitter` of it added or taken at random; returns the scale each frame was drawn at.
std::vector<float> Play(ResolutionScaler& scaler, const std::function<double(float)>& cost,
                        int frames, double jitter = 0) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-jitter, jitter);
  std::vector<float> drawnAt;
  for (int i = 0; i < frames; ++i) {
    const float scale = scaler.Scale();
    drawnAt.push_back(scale);
    scaler.AddFrame(cost(scale) * (1 + noise(random)));
  }
  return drawnAt;
}

int Changes(const std::vector<float>& drawnAt, size_t from) {
  int changes = 0;
  for (size_t i = std::max<size_t>(from, 1); i < drawnAt.size(); ++i)
    changes += drawnAt[i] != drawnAt[i - 1];
  return changes;
}

struct SettlingCase {
  const char* name;
  Screen screen;
  double jitter;
};

class ResolutionScalerSettling : public ::testing::TestWithParam<SettlingCase> {};

// On every screen the scale comes to rest where the frame holds its budget, or at the half when
// nothing does, never needlessly low, and stays there.
TEST_P(ResolutionScalerSettling, SettlesWhereTheFrameFitsAndStays) {
  const Screen screen = GetParam().screen;
  ResolutionScaler scaler;
  const std::vector<float> drawnAt = Play(
      scaler, [&](float s) { return screen.Cost(s); }, 1200, GetParam().jitter);
  const float settled = drawnAt.back();

  EXPECT_EQ(Changes(drawnAt, 300), 0) << "the scale still moves after five seconds";
  EXPECT_GE(settled, 0.5f);
  EXPECT_LE(settled, 1.0f);
  // Whole steps only.
  EXPECT_NEAR(settled / kStep, std::round(settled / kStep), 1e-4);
  if (screen.Cost(0.5f) > kBudget) {
    EXPECT_FLOAT_EQ(settled, 0.5f) << "nothing fits: the half, and no lower";
    return;
  }
  EXPECT_LE(screen.Cost(settled), kBudget * 1.05) << "settled at " << settled;
  // The best whole step that fits with room to spare; the scaler may stop one short of it.
  float best = 0.5f;
  for (float s = 0.5f; s <= 1.0001f; s += kStep)
    if (screen.Cost(s) <= kBudget * 0.9) best = s;
  EXPECT_GE(settled, best - kStep - 1e-4f) << "settled at " << settled << ", " << best << " fits";
}

INSTANTIATE_TEST_SUITE_P(Screens, ResolutionScalerSettling,
                         ::testing::Values(SettlingCase{"Fast", {0.002, 0.008}, 0},
                                           SettlingCase{"FastAndNoisy", {0.002, 0.008}, 0.3},
                                           SettlingCase{"FillBoundPhone", {0.003, 0.050}, 0},
                                           SettlingCase{"FillBoundAndNoisy", {0.003, 0.050}, 0.1},
                                           SettlingCase{"SlightlyOver", {0.003, 0.016}, 0.05},
                                           SettlingCase{"MostlyFixedCost", {0.012, 0.006}, 0.05},
                                           SettlingCase{"Hopeless", {0.005, 0.200}, 0.1}),
                         [](const auto& screen) { return std::string(screen.param.name); });

TEST(ResolutionScaler, AFastScreenStaysAtFullResolutionThroughHitches) {
  ResolutionScaler scaler;
  for (int i = 0; i < 600; ++i) {
    // A level's load (2 s), a stutter of another program (0.2 s), a frame drawn twice as long.
    const double seconds = i == 100 ? 2.0 : i == 200 ? 0.2 : i % 37 == 0 ? 0.02 : 0.008;
    EXPECT_FALSE(scaler.AddFrame(seconds)) << "frame " << i;
    ASSERT_FLOAT_EQ(scaler.Scale(), 1.0f);
  }
}

TEST(ResolutionScaler, DropsAtOnceAndClimbsBackOneStepAtATimeWhenTheLoadLightens) {
  ResolutionScaler scaler;
  const Screen heavy{0.003, 0.060}, light{0.002, 0.006};
  const std::vector<float> down = Play(
      scaler, [&](float s) { return heavy.Cost(s); }, 300);
  // One change takes it from full resolution to the half's neighbourhood.
  size_t first = 0;
  while (first < down.size() && down[first] == 1.0f) ++first;
  ASSERT_LT(first, down.size());
  EXPECT_LE(down[first], 0.6f);
  EXPECT_EQ(first, 12u) << "judged after one window of frames";

  const std::vector<float> up = Play(
      scaler, [&](float s) { return light.Cost(s); }, 600);
  EXPECT_FLOAT_EQ(up.back(), 1.0f);
  for (size_t i = 1; i < up.size(); ++i)
    if (up[i] != up[i - 1]) {
      EXPECT_NEAR(up[i] - up[i - 1], kStep, 1e-4) << "frame " << i;
    }
}

// A screen that falls off a cliff at 0.8 (a cache that no longer holds the frame, a vsync that
// halves the rate): the step up looks affordable, proves too slow, and is not retried at once.
TEST(ResolutionScaler, AStepUpThatFailsIsUndoneAndNotRetriedForAWhile) {
  ResolutionScalerOptions options;
  options.holdAfterFailedStep = 300;
  ResolutionScaler scaler(options);
  const auto cliff = [](float s) { return s < 0.775f ? 0.008 : 0.040; };
  const std::vector<float> drawnAt = Play(scaler, cliff, 1500);
  int atCliff = 0;
  for (size_t i = 300; i < drawnAt.size(); ++i) {
    EXPECT_TRUE(std::abs(drawnAt[i] - 0.75f) < 1e-4 || std::abs(drawnAt[i] - 0.8f) < 1e-4)
        << "frame " << i << " at " << drawnAt[i];
    atCliff += drawnAt[i] > 0.775f;
  }
  // Each try costs a window of frames (and the one after the change) once per hold at most.
  EXPECT_LE(atCliff, (1200 / 300 + 1) * 13);
  EXPECT_LE(Changes(drawnAt, 300), 2 * (1200 / 300 + 1));
}

TEST(ResolutionScaler, AFixedScaleNeverMovesAndStaysWithinAHalfAndOne) {
  for (const auto& [asked, kept] : std::vector<std::pair<float, float>>{
           {0.6f, 0.6f}, {1.0f, 1.0f}, {0.2f, 0.5f}, {3.0f, 1.0f}}) {
    ResolutionScaler scaler = ResolutionScaler::Fixed(asked);
    EXPECT_FALSE(scaler.Adjusting());
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(scaler.AddFrame(i % 2 ? 0.5 : 0.001));
    EXPECT_FLOAT_EQ(scaler.Scale(), kept) << "asked " << asked;
  }
}

TEST(ResolutionScaler, OptionsBelowAHalfAreBroughtUpToIt) {
  ResolutionScalerOptions options;
  options.lowest = 0.1f;
  options.window = 0;
  ResolutionScaler scaler(options);
  Play(
      scaler, [](float) { return 1.0 / 10; }, 200);
  EXPECT_FLOAT_EQ(scaler.Scale(), 0.5f);
}

TEST(ScaleSize, RoundsEachSideToTheNearestPixelAndKeepsOne) {
  struct Case {
    int width, height;
    float scale;
    int expectedWidth, expectedHeight;
  };
  for (const Case& c : std::vector<Case>{{1080, 1920, 1.0f, 1080, 1920},
                                         {1080, 1920, 0.5f, 540, 960},
                                         {1080, 1920, 0.55f, 594, 1056},
                                         {405, 720, 0.65f, 263, 468},
                                         {1, 1, 0.5f, 1, 1},
                                         {0, 720, 0.5f, 0, 360}}) {
    const ScaledSize size = ScaleSize(c.width, c.height, c.scale);
    EXPECT_EQ(size.width, c.expectedWidth) << c.width << " x " << c.height << " at " << c.scale;
    EXPECT_EQ(size.height, c.expectedHeight) << c.width << " x " << c.height << " at " << c.scale;
  }
}

}  // namespace
}  // namespace thumparo
