/*
 * Checks how Animator turns trigger names into poses and how a pose advances with game time. The
 * parameterised suite compares the pose right after SetTrigger, with no frame stepped, so a switch
 * has to be immediate. The other tests cover the record of triggers, the timed way out of a blow,
 * and which Animator a SkinnedRenderer takes its pose from. Every test builds its own Engine and
 * steps frames only where elapsed time matters.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/skinned_renderer.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

// One row of the trigger suite. Pose::Idle also serves as the expected result for a trigger that
// the controller doesn't know, because a fresh Animator rests in that pose.
struct TriggerCase {
  const char* controller;
  const char* trigger;
  Pose pose;
};

// Any name other than "Boss" selects the player controller, so rows for a third controller need a
// branch of their own here.
std::shared_ptr<const AnimatorController> ControllerNamed(const std::string& name) {
  return name == "Boss" ? AnimatorController::Boss() : AnimatorController::Player();
}

// Test names have to be unique within the suite, and the trigger alone is not enough: both
// controllers have ToAttack, which becomes Player_ToAttack and Boss_ToAttack.
std::string CaseName(const ::testing::TestParamInfo<TriggerCase>& param) {
  return std::string(param.param.controller) + "_" + param.param.trigger;
}

class AnimatorTriggerTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(AnimatorTriggerTest, TriggerPicksItsPose) {
  Engine engine;
  auto& animator =
      engine.CreateObject("figure").AddComponent<Animator>(ControllerNamed(GetParam().controller));
  animator.SetTrigger(GetParam().trigger);
  // The name is recorded even where the controller ignores it, as in the row Player with
  // Attack_Left.
  EXPECT_EQ(animator.LastTrigger(), GetParam().trigger);
  EXPECT_EQ(animator.CurrentPose(), GetParam().pose) << PoseName(animator.CurrentPose());
}

INSTANTIATE_TEST_SUITE_P(
    ReadyMadeControllers, AnimatorTriggerTest,
    ::testing::Values(
        TriggerCase{"Player", "Idle", Pose::Idle}, TriggerCase{"Player", "Run", Pose::Run},
        TriggerCase{"Player", "ToAttack", Pose::FightStance},
        TriggerCase{"Player", "Hurt", Pose::Hurt},
        TriggerCase{"Player", "LeftPunch", Pose::PunchLeft},
        TriggerCase{"Player", "RightPunch", Pose::PunchRight},
        TriggerCase{"Player", "Kick", Pose::Kick}, TriggerCase{"Player", "Fall", Pose::Fall},
        TriggerCase{"Player", "Win", Pose::Win},
        TriggerCase{"Player", "Attack_Left", Pose::Idle},  // the boss's, not ours
        TriggerCase{"Boss", "ToAttack", Pose::FightStance}, TriggerCase{"Boss", "Hurt", Pose::Hurt},
        TriggerCase{"Boss", "Attack_Left", Pose::PunchLeft},
        TriggerCase{"Boss", "Attack_Right", Pose::PunchRight},
        TriggerCase{"Boss", "Attack_Kick", Pose::Kick}, TriggerCase{"Boss", "Dead", Pose::Dead},
        TriggerCase{"Boss", "Win", Pose::Win}, TriggerCase{"Boss", "Run", Pose::Idle}),
    CaseName);

// The record of names and counts is independent of the controller: "Dance" is counted although it
// selects no pose, and a name that was never set counts 0.
TEST(AnimatorTest, RemembersEveryTriggerAndItsCount) {
  Engine engine;
  auto& animator =
      engine.CreateObject("figure").AddComponent<Animator>(AnimatorController::Player());
  EXPECT_EQ(animator.LastTrigger(), "");
  animator.SetTrigger("Run");
  animator.SetTrigger("Hurt");
  animator.SetTrigger("Hurt");
  animator.SetTrigger("Dance");
  EXPECT_EQ(animator.LastTrigger(), "Dance");
  EXPECT_EQ(animator.TriggerCount("Hurt"), 2);
  EXPECT_EQ(animator.TriggerCount("Dance"), 1);
  EXPECT_EQ(animator.TriggerCount("Kick"), 0);
  EXPECT_EQ(animator.CurrentPose(), Pose::Hurt);  // the unknown trigger changed nothing

  // Without a controller, triggers are still recorded but the pose stays Idle.
  auto& bare = engine.CreateObject("bare").AddComponent<Animator>();
  bare.SetTrigger("Run");
  EXPECT_EQ(bare.LastTrigger(), "Run");
  EXPECT_EQ(bare.CurrentPose(), Pose::Idle);
}

// A punch lasts 0.8 s of game time and then gives way to the fight stance by itself, with no
// further trigger.
TEST(AnimatorTest, ABlowReturnsToTheFightStanceOnGameTime) {
  Engine engine;
  auto& animator = engine.CreateObject("boss").AddComponent<Animator>(AnimatorController::Boss());
  animator.SetTrigger("ToAttack");
  animator.SetTrigger("Attack_Left");
  EXPECT_EQ(animator.PreviousPose(), Pose::FightStance);
  // No frame has run since the punch was set, so the blend from the stance can't be complete yet.
  EXPECT_LT(animator.BlendWeight(), 1.0f);

  // Two seconds of frames at time scale 0 must not use up any of the 0.8 s.
  engine.GetTime().timeScale = 0;
  StepFrames(engine, 120);
  EXPECT_EQ(animator.CurrentPose(), Pose::PunchLeft);
  engine.GetTime().timeScale = 1;
  StepFrames(engine, 30);
  EXPECT_EQ(animator.CurrentPose(), Pose::PunchLeft);
  // 30 frames at 1/60 s are 0.5 s, so the fraction is 0.5 / 0.8 = 0.625; the tolerance is worth
  // about one and a half frames. The next 30 frames reach 1.0 s, past the end of the punch.
  EXPECT_NEAR(animator.PoseFraction(), 0.5f / 0.8f, 0.03f);
  StepFrames(engine, 30);
  EXPECT_EQ(animator.CurrentPose(), Pose::FightStance);
  EXPECT_EQ(animator.PreviousPose(), Pose::PunchLeft);

  animator.SetTrigger("Dead");
  StepFrames(engine, 300);
  EXPECT_EQ(animator.CurrentPose(), Pose::Dead);  // held, not left
  EXPECT_EQ(animator.PoseFraction(), 1.0f);
}

TEST(AnimatorTest, SkinnedRendererIsPosedByTheNearestAnimatorUpTheChain) {
  Engine engine;
  SceneObject& root = engine.CreateObject("player");
  auto& animator = root.AddComponent<Animator>(AnimatorController::Player());
  SceneObject& model = engine.CreateObject("model", &root.GetTransform());
  auto& body = engine.CreateObject("body", &model.GetTransform()).AddComponent<SkinnedRenderer>();
  EXPECT_EQ(body.PoseSource(), &animator);
  // The nearer Animator wins even though it has no controller, and the renderer's answer changes
  // after its first query, so an earlier result must not be kept once the chain changes.
  auto& own = model.AddComponent<Animator>();
  EXPECT_EQ(body.PoseSource(), &own);
  EXPECT_EQ(engine.CreateObject("statue").AddComponent<SkinnedRenderer>().PoseSource(), nullptr);
}

}  // namespace
}  // namespace thumparo
