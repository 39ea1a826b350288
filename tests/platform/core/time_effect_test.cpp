// The effect scale next to the pause's time scale: the two multiply and neither undoes the
// other, the smoothed frame time comes back exactly after an effect, and the paced real clock
// counts a held frame as none and a slowed one by its share.
#include <gtest/gtest.h>

#include "platform/core/time.h"

namespace thumparo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void Advance(Time& time, int frames) {
  for (int i = 0; i < frames; ++i) time.Advance(kFrame);
}

struct ScaleCase {
  const char* name;
  float timeScale;
  float effectScale;
  float share;  // of the real frame the game sees
};

class EffectScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(EffectScaleTest, MultipliesWithTheTimeScale) {
  Time time;
  time.timeScale = GetParam().timeScale;
  time.effectScale = GetParam().effectScale;
  Advance(time, 60);
  EXPECT_FLOAT_EQ(time.frameTime, static_cast<float>(kFrame) * GetParam().share);
  EXPECT_NEAR(time.time, GetParam().share, 1e-5);
  EXPECT_NEAR(time.realTime, 1.0, 1e-9) << "real time passes whatever the scales";
}

INSTANTIATE_TEST_SUITE_P(Scales, EffectScaleTest,
                         ::testing::Values(ScaleCase{"Steady", 1, 1, 1}, ScaleCase{"Held", 1, 0, 0},
                                           ScaleCase{"Slowed", 1, 0.25f, 0.25f},
                                           ScaleCase{"Paused", 0, 1, 0},
                                           ScaleCase{"PausedWhileSlowed", 0, 0.25f, 0},
                                           ScaleCase{"Negative", 1, -1, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EffectScaleTest, AnEffectLeavesTheSmoothedFrameTimeAsItFoundIt) {
  Time steady;
  Time effected;
  Advance(steady, 30);
  Advance(effected, 30);
  effected.effectScale = 0;
  Advance(effected, 3);
  EXPECT_EQ(effected.smoothedFrameTime, 0) << "nothing moves in a held frame";
  effected.effectScale = 0.25f;
  Advance(effected, 8);
  EXPECT_FLOAT_EQ(effected.smoothedFrameTime, steady.smoothedFrameTime * 0.25f);
  effected.effectScale = 1;
  Advance(effected, 1);
  Advance(steady, 1);
  EXPECT_EQ(effected.smoothedFrameTime, steady.smoothedFrameTime);
}

TEST(EffectScaleTest, ThePacedClockSumsTheFramesARunWithoutEffectsWouldHave) {
  // Three held frames and 84 slowed to a quarter stand for 21 steady ones: summed from the same
  // steps, the paced clock is the steady run's real time to the last bit.
  Time steady;
  Time effected;
  Advance(steady, 100);
  Advance(effected, 100);
  effected.effectScale = 0;
  Advance(effected, 3);
  effected.effectScale = 0.25f;
  Advance(effected, 84);
  effected.effectScale = 1;
  Advance(steady, 21);
  Advance(effected, 50);
  Advance(steady, 50);
  EXPECT_EQ(effected.pacedRealTime, steady.realTime);
  EXPECT_EQ(effected.time, steady.time) << "game time stood still, then slowed";
  EXPECT_NEAR(effected.realTime - steady.realTime, 66 * kFrame, 1e-9);
}

}  // namespace
}  // namespace thumparo
