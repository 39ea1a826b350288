/*
 * Runs tweens frame by frame and checks where they leave transforms, sprites and plain floats,
 * against values that can be worked out by hand. Tests that run tweens build their own Engine,
 * take its TweenRunner and let time pass: some step the runner alone, others run whole engine
 * frames so that time scale, destroyed objects and the log take part. Later tests have completion
 * actions and setters call back into the runner while it is stepping.
 */
#include "platform/tween/tween_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;

// A float cannot hold 1/60 exactly, so summed frame times drift a little; values read in
// mid-flight are therefore compared with a tolerance.
constexpr float kFrame = 1.0f / 60.0f;

// Steps whole frames of 1/60 s, as many as fit in `seconds`.
void StepSeconds(TweenRunner& tweens, float seconds) {
  // Rounds to the nearest frame instead of truncating: 2.9 s is 174 frames even if the float
  // product falls just short of that.
  for (long frame = std::lround(seconds * 60); frame > 0; --frame) tweens.Step(kFrame);
}

// The rotation a transform holds once set to `rotation` (it keeps rotations normalised).
Quat AsStored(const Quat& rotation) {
  return glm::normalize(rotation);
}

// Expects unit quaternions, whose dot product is the cosine of half the angle between them. A
// quaternion and its negative are the same rotation, so the sign is dropped; the minimum keeps a
// dot product rounded above 1 from turning acos into NaN.
float AngleBetween(const Quat& a, const Quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Supplies the last part of each test's name. googletest refuses duplicates, so an ease added to
// the suite needs a case here: two that end as "Unknown" would clash.
std::string EaseName(const ::testing::TestParamInfo<Ease>& param) {
  switch (param.param) {
    case Ease::Linear:
      return "Linear";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::Flash:
      return "Flash";
    case Ease::InOutFlash:
      return "InOutFlash";
  }
  return "Unknown";
}

// How often the curve turns back over [0, 1].
int Reversals(Ease ease) {
  int reversals = 0;
  float previousStep = 0;
  for (int i = 1; i <= 1000; ++i) {
    const float step = EaseValue(ease, i / 1000.0f) - EaseValue(ease, (i - 1) / 1000.0f);
    if (step * previousStep < 0) ++reversals;
    // A flat step keeps the last real direction; otherwise a rise, a level stretch and a fall
    // would not count as a turn.
    if (step != 0) previousStep = step;
  }
  return reversals;
}

class EaseEndTest : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEndTest, EndsExactlyAtTheEndValue) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& transform = engine.CreateObject("moved").GetTransform();
  transform.SetPosition({0.1f, 0.7f, -3.3f});
  float value = 0.1f;
  // 0.35 s is 21 frames and the test runs 24, so the tweens must stop on the end value and not run
  // past it. The checks are exact: adding the difference to the start, as in 0.1 + (0.3 - 0.1),
  // may round to a neighbour of the end.
  tweens
      .TweenFloat(
          transform, [&] { return value; }, [&](float v) { value = v; }, 0.3f, 0.35f)
      .SetEase(GetParam());
  tweens.Move(transform, {1.3f, -0.9f, 7.7f}, 0.35f).SetEase(GetParam());
  tweens.Rotate(transform, {0, 0, -90}, 0.35f).SetEase(GetParam());
  StepSeconds(tweens, 0.4f);
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(transform.Position(), Vec3(1.3f, -0.9f, 7.7f));
  EXPECT_EQ(transform.Rotation(), AsStored(QuatFromEuler({0, 0, -90})));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EaseEndTest,
                         ::testing::Values(Ease::Linear, Ease::OutElastic, Ease::Flash,
                                           Ease::InOutFlash),
                         EaseName);

TEST(EaseTest, ShapesOfTheCurves) {
  // Out-elastic overshoots the end on its way in.
  float peak = 0;
  for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, EaseValue(Ease::OutElastic, t));
  EXPECT_GT(peak, 1.05f);
  // The flashes reach the end value and swing back twice before settling on it.
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.2f), 1.0f, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.4f), 0.4f, 1e-5f);
  // Five strokes, up, down, up, down and up to the end, make four turns.
  EXPECT_EQ(Reversals(Ease::Flash), 4);
  EXPECT_EQ(Reversals(Ease::InOutFlash), 4);
  EXPECT_EQ(Reversals(Ease::Linear), 0);
  for (Ease ease : {Ease::Linear, Ease::OutElastic, Ease::Flash, Ease::InOutFlash}) {
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
  }
}

TEST(TweenLoopTest, YoyoGoesThereAndBack) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& forever = engine.CreateObject("forever").GetTransform();
  Transform& twice = engine.CreateObject("twice").GetTransform();
  forever.SetPosition({2, 1, 5});
  int completions = 0;
  // No ease is set and the expected values lie on a straight line: at 1 s x is 2 + 6.5 * 0.5 =
  // 5.25, and at 2.5 s, a quarter of the way back, 8.5 - 6.5 * 0.25 = 6.875.
  tweens.MoveX(forever, 8.5f, 2.0f).SetLoops(-1, LoopType::Yoyo);
  // Each leg counts as one loop, so two loops of 1 s are one trip there and back, finished at 2 s.
  tweens.Scale(twice, {3, 3, 3}, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });

  StepSeconds(tweens, 1.0f);
  EXPECT_NEAR(forever.Position().x, 5.25f, 1e-3f);
  EXPECT_NEAR(twice.LocalScale().x, 3.0f, 1e-3f);
  StepSeconds(tweens, 1.5f);  // forever: 2.5 s, on its way back; twice: back home
  EXPECT_NEAR(forever.Position().x, 6.875f, 1e-3f);
  EXPECT_EQ(forever.Position().y, 1.0f);  // only x is animated
  EXPECT_EQ(twice.LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completions, 1);
  StepSeconds(tweens, 1.5f);  // 4 s: back at the start x, and off again
  EXPECT_NEAR(forever.Position().x, 2.0f, 0.01f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenLoopTest, IncrementalRotationKeepsTurningTheSameWay) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& spinner = engine.CreateObject("spinner").GetTransform();
  tweens.Rotate(spinner, {0, 12, 0}, 1.0f).SetLoops(-1, LoopType::Incremental);
  StepSeconds(tweens, 3.5f);
  // Each loop starts where the last one ended: 3.5 loops of 12 degrees make 42.
  EXPECT_LT(AngleBetween(spinner.Rotation(), QuatFromEuler({0, 42, 0})), 0.01f);
  StepSeconds(tweens, 16.5f);  // 20 loops: 240 degrees, past the half turn
  EXPECT_LT(AngleBetween(spinner.Rotation(), QuatFromEuler({0, 240, 0})), 0.01f);

  Transform& slider = engine.CreateObject("slider").GetTransform();
  tweens.LocalMoveY(slider, 2.0f, 0.5f).SetLoops(3, LoopType::Incremental);
  StepSeconds(tweens, 2.0f);
  // Three loops of 2 add up to 6, reached at 1.5 s; the remaining half second must add nothing.
  EXPECT_FLOAT_EQ(slider.LocalPosition().y, 6.0f);
}

TEST(TweenLoopTest, RotationsTakeTheShortWay) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& gate = engine.CreateObject("gate").GetTransform();
  tweens.Rotate(gate, {0, 0, 270}, 1.0f);  // the same as -90: a quarter turn, not three
  StepSeconds(tweens, 0.5f);
  // Halfway along the short way is -45 degrees; the long way would give 135.
  EXPECT_LT(AngleBetween(gate.Rotation(), QuatFromEuler({0, 0, -45})), 0.01f);
}

TEST(TweenLoopTest, CountedLoopsRunTheCompletionActionOnceAtTheEnd) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& transform = engine.CreateObject("t").GetTransform();
  int completions = 0;
  tweens.LocalMoveY(transform, 1.0f, 1.0f).SetLoops(3).OnComplete([&] { ++completions; });
  StepSeconds(tweens, 2.9f);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(transform.LocalPosition().y, 0.9f, 1e-3f);  // third loop, replayed from 0
  StepSeconds(tweens, 0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(transform.LocalPosition().y, 1.0f);
  StepSeconds(tweens, 2.0f);
  EXPECT_EQ(completions, 1);
}

TEST(TweenKillTest, StopsOneTargetsTweensAndLeavesTheOthers) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  SceneObject& point = engine.CreateObject("point");
  auto& sprite = point.AddComponent<SpriteRenderer>();
  Transform& transform = point.GetTransform();
  bool fadeDone = false;
  // Two tweens on one object but with different targets, the sprite component and the transform.
  // Kill goes by the component it is given, which is why the rise survives.
  tweens.SpriteColor(sprite, {1, 1, 1, 0}, 0.35f).OnComplete([&] { fadeDone = true; });
  tweens.LocalMoveY(transform, 6.5f, 0.35f);
  StepSeconds(tweens, 0.1f);
  const float alpha = sprite.color.a;

  EXPECT_EQ(tweens.Kill(sprite, false), 1);  // the fade stops where it is; the rise goes on
  StepSeconds(tweens, 0.3f);
  EXPECT_EQ(sprite.color.a, alpha);
  EXPECT_FALSE(fadeDone);
  EXPECT_EQ(transform.LocalPosition().y, 6.5f);
  EXPECT_EQ(tweens.Kill(sprite, false), 0);
}

TEST(TweenKillTest, CompletingJumpsToWhereTheTweenWouldEnd) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& camera = engine.CreateObject("camera").GetTransform();
  std::vector<std::string> done;
  tweens.Move(camera, {0, 10, 20}, 2.0f).OnComplete([&] { done.push_back("move"); });
  tweens.Rotate(camera, {30, 0, 0}, 2.0f).OnComplete([&] { done.push_back("turn"); });
  tweens.Scale(camera, {2, 2, 2}, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    done.push_back("there and back");
  });
  StepSeconds(tweens, 0.5f);

  // Move and turn are a quarter through, the scale tween halfway through its first loop. With
  // true, each is put on its final value and its action runs at once, in the order the tweens were
  // started.
  EXPECT_EQ(tweens.Kill(camera, true), 3);
  EXPECT_EQ(camera.Position(), Vec3(0, 10, 20));
  EXPECT_EQ(camera.Rotation(), AsStored(QuatFromEuler({30, 0, 0})));
  EXPECT_EQ(camera.LocalScale(), Vec3(1, 1, 1));  // two yoyo loops end where they began
  EXPECT_THAT(done, ElementsAre("move", "turn", "there and back"));
  StepSeconds(tweens, 3.0f);
  EXPECT_EQ(done.size(), 3u);
}

TEST(TweenKillTest, HandleKillsItsOwnTweenOnly) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& transform = engine.CreateObject("t").GetTransform();
  TweenHandle move = tweens.LocalMoveY(transform, 4.0f, 1.0f);
  tweens.Scale(transform, {2, 2, 2}, 1.0f);
  move.Kill(true);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(transform.LocalPosition().y, 4.0f);
  move.Kill(true);  // a spent handle does nothing
  move.SetEase(Ease::Flash).SetLoops(3);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenTimeTest, TimeScaleZeroFreezesTweens) {
  Engine engine;
  Transform& transform = engine.CreateObject("t").GetTransform();
  engine.GetTweens().LocalMoveY(transform, 6.0f, 1.0f);
  // Whole engine frames, because the time scale belongs to the engine's clock. y climbs 0.1 a
  // frame, so the tolerance of 0.2 allows for two frames.
  testing::StepFrames(engine, 30);
  const float halfway = transform.LocalPosition().y;
  EXPECT_NEAR(halfway, 3.0f, 0.2f);
  engine.GetTime().timeScale = 0;
  testing::StepFrames(engine, 120);
  EXPECT_EQ(transform.LocalPosition().y, halfway);
  engine.GetTime().timeScale = 1;
  // Frozen time is not made up: about 30 frames of the tween are still to run, and 40 cover them.
  testing::StepFrames(engine, 40);
  EXPECT_EQ(transform.LocalPosition().y, 6.0f);
}

TEST(TweenLifeTest, DestroyedTargetStopsItsTweensSilently) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  SceneObject& doomed = engine.CreateObject("doomed");
  auto& sprite = doomed.AddComponent<SpriteRenderer>();
  bool completed = false;
  tweens.Move(doomed.GetTransform(), {5, 5, 5}, 0.5f).OnComplete([&] { completed = true; });
  TweenHandle fade = tweens.SpriteColor(sprite, colors::kClear, 0.5f);
  testing::StepFrames(engine, 5);
  // Both targets, the transform and the sprite, go with their object; their tweens must be gone
  // before the next frame, without completing.
  engine.DestroyImmediate(doomed);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
  testing::StepFrames(engine, 60);  // the sanitizers catch any write to the freed objects
  EXPECT_FALSE(completed);
  EXPECT_TRUE(engine.GetLog().Lines().empty());
}

TEST(TweenCompletionTest, ActionsMayStartKillAndDestroy) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  // A colour cycle: each completion starts the next tween on the same target.
  SceneObject& figure = engine.CreateObject("figure");
  auto& sprite = figure.AddComponent<SpriteRenderer>();
  const std::vector<Color> palette{colors::kRed, colors::kBlack, {0, 0, 1, 1}};
  int reached = 0;
  std::function<void()> next = [&] {
    ++reached;
    // The counter has gone up already, so the first completion starts palette[1], the second
    // palette[2], and the third wraps round to palette[0]. After 3 s the sprite has therefore just
    // reached palette[2].
    tweens.SpriteColor(sprite, palette[reached % palette.size()], 1.0f)
        .SetEase(Ease::InOutFlash)
        .OnComplete(next);
  };
  tweens.SpriteColor(sprite, palette[0], 1.0f).SetEase(Ease::InOutFlash).OnComplete(next);

  // One action kills another target's tween and destroys a third object.
  Transform& a = engine.CreateObject("a").GetTransform();
  Transform& b = engine.CreateObject("b").GetTransform();
  SceneObject& c = engine.CreateObject("c");
  tweens.LocalMoveY(b, 9.0f, 2.0f);
  tweens.LocalMoveY(c.GetTransform(), 9.0f, 2.0f);
  // At 0.5 s b is a quarter of the way up, near 2.25, and stays there. Both calls remove tweens
  // while the runner is in the middle of a step.
  tweens.LocalMoveY(a, 1.0f, 0.5f).OnComplete([&] {
    tweens.Kill(b, false);
    engine.DestroyImmediate(c);
  });

  testing::StepFrames(engine, 60 * 3);  // three tweens of one second
  EXPECT_EQ(reached, 3);
  EXPECT_TRUE(ColorsMatch(sprite.color, palette[2]));
  EXPECT_LT(b.LocalPosition().y, 9.0f);
  EXPECT_EQ(tweens.ActiveCount(), 1);  // only the colour cycle goes on

  // Completing a cycle's tween starts the next one, which the same Kill leaves running.
  EXPECT_EQ(tweens.Kill(sprite, true), 1);
  EXPECT_EQ(reached, 4);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenCompletionTest, ASetterMayKillItsOwnTweenAndStartAnother) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& t = engine.CreateObject("t").GetTransform();
  float value = 0;
  // Declared before the tween because the setter refers to it; it is assigned long before the
  // value reaches 0.5 and the setter uses it.
  TweenHandle self;
  self = tweens.TweenFloat(
      t, [&] { return value; },
      [&](float v) {
        value = v;
        if (v < 0.5f) return;
        self.Kill(false);  // the setter's own closure must outlive this call
        tweens.LocalMoveY(t, 2.0f, 0.1f);
      },
      1.0f, 1.0f);
  StepSeconds(tweens, 1.0f);
  EXPECT_GE(value, 0.5f);
  // Frame 30 brings 0.5 or, with rounding, just under it, and then frame 31 brings 0.517. One more
  // call to the setter would give at least 0.533 and fail here.
  EXPECT_LT(value, 0.52f);
  EXPECT_EQ(t.LocalPosition().y, 2.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(TweenCompletionTest, AFailingActionIsOneErrorLine) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& t = engine.CreateObject("t").GetTransform();
  bool otherDone = false;
  // The exception has to be caught for each action separately: the second tween is just as long,
  // and its action must still run.
  tweens.LocalMoveY(t, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  tweens.Scale(t, {2, 2, 2}, 0.1f).OnComplete([&] { otherDone = true; });
  testing::StepFrames(engine, 10);
  EXPECT_TRUE(engine.GetLog().Contains("tween completion action: boom"));
  EXPECT_EQ(engine.GetLog().Lines().size(), 1u);
  EXPECT_TRUE(otherDone);
}

TEST(TweenInputTest, BadDurationEndsAtOnceWithAnErrorLine) {
  Engine engine;
  TweenRunner& tweens = engine.GetTweens();
  Transform& t = engine.CreateObject("t").GetTransform();
  bool done = false;
  // The error is logged when the tween is made, but the tween itself ends on the next step, which
  // leaves the caller time to attach the action.
  tweens.LocalMoveY(t, 3.0f, -1.0f).OnComplete([&] { done = true; });
  EXPECT_TRUE(engine.GetLog().ContainsFragment("tween: duration -1"));
  tweens.Step(kFrame);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.LocalPosition().y, 3.0f);
}

}  // namespace
}  // namespace thumparo
