/*
 * Checks the lifetime of particle effects and the range of the UI transition factor. A
 * ParticleEffect runs from Play until its duration has passed, Stop is called or its object
 * becomes inactive; a looping one ignores the duration. Frames are 1/60 s long, which turns the
 * step counts into times.
 */
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"
#include "platform/render/ui_transition_effect.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

TEST(ParticleEffectTest, ABurstStopsAfterItsDurationALoopDoesNot) {
  Engine engine;
  auto& burst = engine.CreateObject("blast").AddComponent<ParticleEffect>(ParticleKind::Burst);
  burst.duration = 0.5f;
  auto& speed = engine.CreateObject("speed").AddComponent<ParticleEffect>(ParticleKind::SpeedLines);
  speed.looping = true;
  EXPECT_FALSE(burst.IsPlaying());

  burst.Play();
  speed.Play();
  // 20 frames are 0.33 s, inside the burst's 0.5 s; the 15 that follow bring it to 0.58 s, past
  // the end.
  StepFrames(engine, 20);
  EXPECT_TRUE(burst.IsPlaying());
  EXPECT_NEAR(burst.TimeSincePlay(), 20.0f / 60, 1e-4f);
  StepFrames(engine, 15);
  EXPECT_FALSE(burst.IsPlaying());
  EXPECT_TRUE(speed.IsPlaying());

  burst.Play();  // plays again from the start
  EXPECT_TRUE(burst.IsPlaying());
  EXPECT_EQ(burst.PlayCount(), 2);
  speed.Stop();
  EXPECT_FALSE(speed.IsPlaying());
}

TEST(ParticleEffectTest, DeactivatingEndsTheEffect) {
  Engine engine;
  SceneObject& diamond = engine.CreateObject("diamond");
  auto& blast = engine.CreateObject("blastEffect", &diamond.GetTransform())
                    .AddComponent<ParticleEffect>(ParticleKind::Sparkle);
  blast.Play();
  EXPECT_EQ(engine.GetRender().particleEffects.Size(), 1u);
  // The parent is deactivated, not the effect's own object, so the change has to travel down the
  // hierarchy. The effect stops playing and also leaves the scene's list.
  diamond.SetActive(false);
  EXPECT_FALSE(blast.IsPlaying());
  EXPECT_EQ(engine.GetRender().particleEffects.Size(), 0u);
}

// The factor is clamped by the field itself, and the cast reads it through its conversion to
// float. NaN needs its own row because it fails every ordered comparison and can slip through a
// plain clamp; it must read as 0.
TEST(UiTransitionEffectTest, FactorStaysWithinZeroAndOne) {
  UiTransitionEffect effect;
  const std::initializer_list<std::pair<float, float>> cases{
      {0.25f, 0.25f}, {-3.0f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}};
  for (auto [written, read] : cases) {
    effect.effectFactor = written;
    EXPECT_EQ(static_cast<float>(effect.effectFactor), read) << written;
  }
}

}  // namespace
}  // namespace thumparo
