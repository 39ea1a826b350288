/*
 * Checks the particle effects as plain numbers, with no GL context: each test describes a moment
 * of an effect, has SimulateParticles fill a vector for it and examines the offsets, colours and
 * sizes. One test runs for each listed kind; the last follows a burst alone.
 */
#include <gtest/gtest.h>

#include "frontend/scene/particles.h"

namespace thumparo {
namespace {

class ParticleKinds : public ::testing::TestWithParam<ParticleKind> {};

TEST_P(ParticleKinds, AreRepeatableStayWithinTheEffectAndShowWhilePlaying) {
  ParticleMoment moment{GetParam(), {1, 0.5f, 0.2f, 1}, 0.3f, 1.5f, false, 42};
  std::vector<Particle> first, again;
  SimulateParticles(moment, first);
  SimulateParticles(moment, again);
  // Stops the test here: an empty effect would pass the loop below unchecked, and a shorter second
  // run would be indexed past its end.
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly, without a tolerance, so the order of the particles must repeat too.
    EXPECT_EQ(first[i].offset, again[i].offset);
    EXPECT_EQ(first[i].color, again[i].color);
    // An effect one metre across keeps its particles about that close.
    EXPECT_LT(glm::length(first[i].offset), 1.6f);
    EXPECT_GE(first[i].color.a, 0.0f);
    EXPECT_LE(first[i].color.a, 1.0f);
    EXPECT_GE(first[i].size, 0.0f);
  }
  // Looping, it never runs dry.
  moment.looping = true;
  // 2.7 and 31.3 lie beyond the 1.5 duration, so only looping can keep them filled.
  for (float t : {0.0f, 2.7f, 31.3f}) {
    std::vector<Particle> looped;
    moment.time = t;
    SimulateParticles(moment, looped);
    EXPECT_FALSE(looped.empty()) << t;
  }
  // Played once, it is over after its duration.
  moment.looping = false;
  moment.time = 10;
  std::vector<Particle> after;
  SimulateParticles(moment, after);
  EXPECT_TRUE(after.empty());
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleKinds,
                         ::testing::Values(ParticleKind::Burst, ParticleKind::Confetti,
                                           ParticleKind::Sparkle, ParticleKind::SpeedLines,
                                           ParticleKind::Lava));

TEST(BurstParticles, FlyOutwardsAndFade) {
  const auto spread = [](float t) {
    std::vector<Particle> out;
    SimulateParticles({ParticleKind::Burst, {1, 1, 1, 1}, t, 1.0f, false, 7}, out);
    float reach = 0, alpha = 0;
    for (const Particle& p : out) {
      reach += glm::length(p.offset);
      alpha += p.color.a;
    }
    // Averages, so differing particle counts do not skew the comparison; with no particles, 0/0
    // gives NaN and both expectations fail.
    return std::pair(reach / out.size(), alpha / out.size());
  };
  const auto [earlyReach, earlyAlpha] = spread(0.1f);
  const auto [lateReach, lateAlpha] = spread(0.8f);
  EXPECT_GT(lateReach, earlyReach);
  EXPECT_LT(lateAlpha, earlyAlpha);
}

}  // namespace
}  // namespace thumparo
