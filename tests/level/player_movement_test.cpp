// The run step, the drag, the special levels' ground alignment, the attack turns and the
// animation triggers, on a tiny level driven by a scripted pointer.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tiny_level.h"

namespace thumparo::testing {
namespace {

using AnimationState = PlayerManager::PlayerAnimationState;

float X(TinyLevel& level) {
  return level.player->GetTransform().Position().x;
}

struct DragCase {
  const char* name;
  RuntimePlatform platform;
  float multiplier;
};

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, EachFrameMovesByThatFramesHorizontalDrag) {
  TinyLevel level({.platform = GetParam().platform});
  level.Start();
  PointerInput& pointer = level.Pointer();
  const float startX = X(level);
  const float startZ = level.player->GetTransform().Position().z;
  pointer.Press(Vec2(540, 600));
  level.Frames(1);
  EXPECT_FLOAT_EQ(X(level), startX) << "the drag starts where the press was";
  const float step = level.ScreenWidth() / 100;  // a hundredth of the screen per frame
  for (int i = 1; i <= 10; ++i) {
    pointer.MoveTo(Vec2(540 + step * static_cast<float>(i), 600));
    level.Frames(1);
  }
  const float expected = 10 * 0.01f * GetParam().multiplier * level.controller->speed / 60;
  EXPECT_NEAR(X(level) - startX, expected, 1e-4f);
  level.Frames(10);  // held still: no steering
  EXPECT_NEAR(X(level) - startX, expected, 1e-4f);
  EXPECT_NEAR(level.player->GetTransform().Position().z - startZ, 21 * 25.0f / 60, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Platforms, DragTest,
                         ::testing::Values(DragCase{"Phone", RuntimePlatform::Android, 1},
                                           DragCase{"DesktopDevelopment",
                                                    RuntimePlatform::DesktopDevelopment, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// One drag across a fifth of the screen, spread over a quarter of a second of frames at each
// rate: the runner travels as far as it does at 60 frames a second.
class DragAtFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(DragAtFrameRate, MovesTheRunnerAsFarAsAtSixtyFramesASecond) {
  const int rate = GetParam();
  TinyLevel level;
  level.Start();
  const double frame = 1.0 / rate;
  for (int i = 0; i < rate / 2; ++i) level.engine.Step(frame);  // the rate settles
  PointerInput& pointer = level.Pointer();
  const float startX = X(level);
  const float from = 400, to = 400 + level.ScreenWidth() / 5;
  pointer.Press(Vec2(from, 600));
  level.engine.Step(frame);
  const int frames = rate / 4;
  for (int i = 1; i <= frames; ++i) {
    pointer.MoveTo(Vec2(from + (to - from) * static_cast<float>(i) / frames, 600));
    level.engine.Step(frame);
  }
  const float expected = 0.2f * level.controller->speed / 60;
  EXPECT_NEAR(X(level) - startX, expected, 1e-3f * expected) << rate << " frames a second";
}

INSTANTIATE_TEST_SUITE_P(Rates, DragAtFrameRate, ::testing::Values(30, 60, 144),
                         [](const auto& p) { return std::to_string(p.param) + "fps"; });

TEST(PlayerMovementTest, ADragWhileThePauseHoldsTimeSteersNothing) {
  TinyLevel level;
  level.Start();
  PointerInput& pointer = level.Pointer();
  pointer.Press(Vec2(400, 600));
  level.Frames(1);
  const float startX = X(level);
  level.engine.GetTime().timeScale = 0;
  pointer.MoveTo(Vec2(800, 600));
  level.Frames(5);
  level.engine.GetTime().timeScale = 1;
  level.Frames(5);
  EXPECT_FLOAT_EQ(X(level), startX) << "the paused drag is not made up for afterwards";
}

TEST(PlayerMovementTest, PressAndReleaseWithinOneFrameDoesNotSteer) {
  TinyLevel level;
  level.Start();
  PointerInput& pointer = level.Pointer();
  pointer.Press(Vec2(300, 600));
  pointer.MoveTo(Vec2(900, 600));
  pointer.Release(Vec2(900, 600));
  level.Frames(2);
  EXPECT_FLOAT_EQ(X(level), 0);
}

TEST(PlayerMovementTest, SteeringStopsAtTheTrackEdges) {
  TinyLevel level;
  level.Start();
  level.player->GetTransform().SetPosition(Vec3(7.4f, 0, 0));
  PointerInput& pointer = level.Pointer();
  pointer.Press(Vec2(100, 600));
  level.Frames(1);
  pointer.MoveTo(Vec2(1000, 600));
  level.Frames(1);
  EXPECT_FLOAT_EQ(X(level), 7.5f);
  pointer.Release(Vec2(1000, 600));
  level.Frames(1);
  level.player->GetTransform().SetPosition(Vec3(-7.4f, 0, 0));
  pointer.Press(Vec2(1000, 600));
  level.Frames(1);
  pointer.MoveTo(Vec2(100, 600));
  level.Frames(1);
  EXPECT_FLOAT_EQ(X(level), -7.5f);
}

TEST(PlayerMovementTest, NoMovementBeforeTheTap) {
  TinyLevel level;
  level.Settle();
  level.Frames(60);
  EXPECT_EQ(level.player->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST(PlayerMovementTest, AnimationTriggerFiresOncePerChange) {
  TinyLevel level;
  level.Start();
  level.Frames(2);
  EXPECT_EQ(level.animator->TriggerCount("Run"), 1);
  level.player->myPAS = AnimationState::Hurt;
  level.Frames(2);
  level.player->myPAS = AnimationState::Hurt;  // hit twice without an attack between
  level.Frames(2);
  EXPECT_EQ(level.animator->TriggerCount("Hurt"), 1);
  EXPECT_EQ(level.animator->LastTrigger(), "Hurt");
  level.player->myPAS = AnimationState::Attack_Kick;
  level.Frames(1);
  EXPECT_EQ(level.animator->LastTrigger(), "Kick");
}

TEST(PlayerMovementTest, TriggerTableCoversEveryState) {
  const std::pair<AnimationState, const char*> table[] = {
      {AnimationState::Idle, "Idle"},
      {AnimationState::Running, "Run"},
      {AnimationState::ToAttack, "ToAttack"},
      {AnimationState::Hurt, "Hurt"},
      {AnimationState::Attack_Left, "LeftPunch"},
      {AnimationState::Attack_right, "RightPunch"},
      {AnimationState::Attack_Kick, "Kick"},
      {AnimationState::Dead, "Fall"},
      {AnimationState::Win, "Win"}};
  for (const auto& [state, trigger] : table)
    EXPECT_STREQ(PlayerAnimationController::TriggerFor(state), trigger);
  EXPECT_EQ(PlayerAnimationController::TriggerFor(static_cast<AnimationState>(42)), nullptr);
}

// At the fight spot, with both turn flags open.
class AttackTurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Start();
    level.player->myPCS = PlayerManager::PlayerControllerState::Stationary;
    level.player->GetTransform().SetPosition(Vec3(0, 0, 103));
    level.Frames(1);
    ASSERT_TRUE(level.controller->doneMovingToPoint);
    level.boss->myHealth = 1;
  }
  void Tap() {
    level.controller->punchNow = true;
    level.boss->punchNow = true;
    level.Pointer().Press(Vec2(540, 900));
    level.Pointer().Release(Vec2(540, 900));
    level.Frames(1);
  }
  TinyLevel level;
};

TEST_F(AttackTurnTest, PunchesAlternateThenTheBossNearlyBeatenIsKicked) {
  Tap();
  EXPECT_EQ(level.player->myPAS, AnimationState::Attack_right);
  EXPECT_FALSE(level.controller->punchNow);
  Tap();
  EXPECT_EQ(level.player->myPAS, AnimationState::Attack_Left);
  Tap();
  EXPECT_EQ(level.player->myPAS, AnimationState::Attack_right);
  level.boss->myHealth = 0.25f;  // exactly 0.25 is still a punch
  Tap();
  EXPECT_EQ(level.player->myPAS, AnimationState::Attack_Left);
  level.boss->myHealth = 0.2f;
  Tap();
  EXPECT_EQ(level.player->myPAS, AnimationState::Attack_Kick);
  EXPECT_EQ(level.controller->PunchesCount, 3);
  // A kick that leaves the boss standing: the next allowed tap kicks again.
  level.player->myPAS = AnimationState::Hurt;
  Tap();
  EXPECT_EQ(level.player->myPAS, AnimationState::Attack_Kick);
  // Health back above the kick line after a kick: the spent punch count allows nothing.
  level.boss->myHealth = 0.5f;
  level.player->myPAS = AnimationState::Hurt;
  Tap();
  EXPECT_EQ(level.player->myPAS, AnimationState::Hurt);
}

TEST_F(AttackTurnTest, NoAttackWhileEitherFlagIsClosed) {
  level.Pointer().Press(Vec2(540, 900));
  level.Pointer().Release(Vec2(540, 900));
  level.controller->punchNow = true;
  level.boss->punchNow = false;
  level.Frames(1);
  EXPECT_EQ(level.player->myPAS, AnimationState::Running);
  EXPECT_TRUE(level.controller->StopFighting());
}

// A special level's ground: a slope rising 10 degrees, or a floor that ends at z = 5.
class GroundTest : public ::testing::Test {
 protected:
  SceneObject& Ground(Vec3 center, Vec3 size, float pitch) {
    SceneObject& ground = level.engine.CreateObject("Ground");
    ground.GetTransform().SetEulerAngles(Vec3(pitch, 0, 0));
    ground.GetTransform().SetPosition(center);
    ground.AddComponent<BoxCollider>().size = size;
    return ground;
  }
  TinyLevel level{{.specialLevel = true}};
};

TEST_F(GroundTest, PlayerKeepsToTheSlope) {
  const float pitch = -10;
  SceneObject& slope = Ground(Vec3(0), Vec3(15, 1, 400), pitch);
  slope.GetTransform().SetPosition(-slope.GetTransform().Up() * 0.5f);  // top face through 0
  level.Start();
  level.Seconds(1.0f);
  const Vec3 position = level.player->GetTransform().Position();
  EXPECT_GT(position.z, 20.0f);
  EXPECT_NEAR(position.y, position.z * std::tan(glm::radians(10.0f)), 0.5f);
  EXPECT_TRUE(level.engine.FindObjectsOfType<SimpleMovement>()[0]->grounded);
  const float tilt = glm::degrees(
      std::acos(glm::dot(level.player->GetTransform().Up(), slope.GetTransform().Up())));
  EXPECT_LT(tilt, 2.0f);
}

TEST_F(GroundTest, PlayerSinksAndTurnsUprightOverAGap) {
  Ground(Vec3(0, -0.5f, -5), Vec3(15, 1, 20), 0);  // ends at z = 5
  level.Start();
  level.Seconds(0.15f);
  EXPECT_TRUE(level.engine.FindObjectsOfType<SimpleMovement>()[0]->grounded);
  level.Seconds(0.2f);  // past the edge
  level.player->GetTransform().SetEulerAngles(Vec3(-20, 0, 0));
  level.Seconds(0.5f);
  EXPECT_FALSE(level.engine.FindObjectsOfType<SimpleMovement>()[0]->grounded);
  EXPECT_LT(level.player->GetTransform().Position().y, -1.0f);
  // In the air it turns upright by the fraction frame time each frame: slowly.
  const float tilt = glm::degrees(std::acos(std::min(1.0f, level.player->GetTransform().Up().y)));
  EXPECT_GT(tilt, 8.0f);
  EXPECT_LT(tilt, 16.0f);
}

// The ray that comes down on a step's very edge meets its top face, not a rounded corner that
// would tilt the runner nose-down into the lower floor.
TEST_F(GroundTest, PlayerStepsDownAnEdgeUpright) {
  Ground(Vec3(0, -0.5f, -5), Vec3(15, 1, 20), 0);  // top at 0, ends at z = 5
  Ground(Vec3(0, -1.2f, 25), Vec3(15, 1, 40), 0);  // top at -0.7 from z = 5 on
  level.Start();
  level.Seconds(0.1f);
  Transform& runner = level.player->GetTransform();
  // The next frame's step forward (25 / 60) brings the ray down on the edge itself.
  runner.SetPosition(Vec3(0, 0, 4.998f - 25.0f / 60.0f));
  level.Seconds(0.5f);
  EXPECT_GT(runner.Position().z, 14.0f);
  EXPECT_NEAR(runner.Position().y, -0.7f, 0.05f);
  EXPECT_GT(runner.Up().y, 0.99f);
  EXPECT_TRUE(level.engine.FindObjectsOfType<SimpleMovement>()[0]->grounded);
}

TEST(PlayerMovementTest, NormalLevelIgnoresTheGround) {
  TinyLevel flat;
  flat.Start();
  flat.Seconds(0.5f);
  EXPECT_EQ(flat.player->GetTransform().Position().y, 0);
  EXPECT_EQ(flat.engine.FindObjectsOfType<SimpleMovement>().size(), 0u);
}

}  // namespace
}  // namespace thumparo::testing
