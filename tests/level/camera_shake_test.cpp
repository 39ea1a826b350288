// The camera's jitter around its resting place, and the rig extension that holds the camera's x.
#include "level/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "level/lock_camera_x.h"
#include "platform/camera/rig_brain.h"
#include "platform/camera/rig_camera.h"
#include "platform/core/engine.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

// The shaken camera sits on a child of the rig, as in the level scenes.
struct ShakeScene {
  Engine engine;
  SceneObject& rig = engine.CreateObject("CameraRig");
  SceneObject& lens = engine.CreateObject("Main Camera", &rig.GetTransform());
  // Members are built in the order they are declared, and MakeShake uses the rig and the lens, so
  // this one has to come after them.
  CameraShake& shake = MakeShake();

  // The lens is placed before the component is added, and its local place (0.5, 1, 0) is the rest
  // the tests compare with. Switching the shake off leaves each test to choose the moment it
  // starts.
  CameraShake& MakeShake() {
    rig.GetTransform().SetPosition(Vec3(0, 10, -20));
    lens.GetTransform().SetLocalPosition(Vec3(0.5f, 1, 0));
    CameraShake& added = lens.AddComponent<CameraShake>();
    added.SetEnabled(false);
    return added;
  }
  Vec3 Local() const { return lens.GetTransform().LocalPosition(); }
  // Runs `frames` frames and counts those that left the camera away from `rest`, checking
  // that no jitter reaches beyond the shake's radius.
  int JitteredFrames(int frames, const Vec3& rest) {
    int jittered = 0;
    for (int i = 0; i < frames; ++i) {
      engine.Step(1.0 / 60.0);
      // Measured in local space, because the shake moves the lens and not the rig. Comparing with
      // exactly zero below means a resting frame has to match the rest place without any rounding.
      const float away = glm::length(Local() - rest);
      EXPECT_LE(away, shake.shakeAmount + 1e-5f);
      if (away > 0) ++jittered;
    }
    return jittered;
  }
};

TEST(CameraShakeTest, ShakesItsOwnTransformWhenNoneIsSet) {
  ShakeScene scene;
  EXPECT_EQ(scene.shake.camTransform.Get(), &scene.lens.GetTransform());
  EXPECT_EQ(scene.shake.shakeAmount, 0.7f);
  EXPECT_EQ(scene.shake.decreaseFactor, 1.0f);
  EXPECT_EQ(scene.shake.shakeDuration, 0.0f);
}

TEST(CameraShakeTest, ShakesTheSetTransformAndLeavesItsOwnAlone) {
  ShakeScene scene;
  SceneObject& holder = scene.engine.CreateObject("shaker");
  {
    // The scope delays the hooks until camTransform is set; otherwise the component would fall
    // back to the transform of its own object. The scene's own shake stays off, so the movement
    // seen below comes from this one.
    Engine::BuildScope scope(scene.engine);
    auto& other = holder.AddComponent<CameraShake>();
    other.camTransform = &scene.lens.GetTransform();
    other.shakeDuration = 0.5f;
  }
  StepFrames(scene.engine, 3);
  EXPECT_NE(scene.Local(), Vec3(0.5f, 1, 0));
  EXPECT_EQ(holder.GetTransform().LocalPosition(), Vec3(0, 0, 0));
}

// The first three fields are copied onto the shake; the last is the number of frames that must
// leave the rest place.
struct ShakeCase {
  float duration;
  float decreaseFactor;
  float amount;
  int jitteredFrames;  // at 60 frames a second
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShakeCase.
void PrintTo(const ShakeCase& c, std::ostream* os) {
  *os << c.duration << " s at rate " << c.decreaseFactor << ", radius " << c.amount;
}

class ShakeTimeTest : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeTimeTest, JittersWithinItsRadiusWhileTheTimeLastsThenRestsExactly) {
  ShakeScene scene;
  const ShakeCase& c = GetParam();
  scene.shake.shakeDuration = c.duration;
  scene.shake.decreaseFactor = c.decreaseFactor;
  scene.shake.shakeAmount = c.amount;
  scene.shake.SetEnabled(true);
  const Vec3 rest(0.5f, 1, 0);

  // The count has to equal the number of frames run, so every one of them must jitter. The next 30
  // must not.
  EXPECT_EQ(scene.JitteredFrames(c.jitteredFrames, rest), c.jitteredFrames);
  EXPECT_EQ(scene.JitteredFrames(30, rest), 0);
  EXPECT_EQ(scene.Local(), rest);
  // 13 frames take 0.2167 s from 0.21 s, so the time left is held at zero instead of going
  // negative.
  EXPECT_EQ(scene.shake.shakeDuration, 0.0f);
}

// A part of a frame still counts as a whole one: 0.21 s is 12.6 frames and gives 13, and at the
// double rate 6.3 gives 7.
INSTANTIATE_TEST_SUITE_P(Times, ShakeTimeTest,
                         ::testing::Values(ShakeCase{0.21f, 1, 0.7f, 13},  // 0.21 s / (1/60 s)
                                           ShakeCase{0.21f, 2, 0.7f, 7},  // runs down twice as fast
                                           ShakeCase{0.5f, 1, 0.05f, 30},  // a gentle tremor
                                           ShakeCase{0, 1, 0.7f, 0}));     // nothing to shake

TEST(CameraShakeTest, TheRestingPlaceIsTakenWhenEnabled) {
  ShakeScene scene;
  scene.lens.GetTransform().SetLocalPosition(Vec3(-1, 2, 3));  // moved while switched off
  scene.shake.shakeDuration = 0.1f;
  scene.shake.SetEnabled(true);
  // 20 frames are 0.33 s, well past the 0.1 s shake, so the camera has settled at the place it had
  // when the shake was enabled.
  StepFrames(scene.engine, 20);
  EXPECT_EQ(scene.Local(), Vec3(-1, 2, 3));
}

TEST(CameraShakeTest, SwitchedOffMidShakeItGoesBackToItsRestAndTheNextShakeRestsThereToo) {
  ShakeScene scene;
  const Vec3 rest(0.5f, 1, 0);
  // Hit after hit, each switched off while its time still runs: the camera never wanders.
  for (int hit = 0; hit < 5; ++hit) {
    scene.shake.shakeDuration = 0.5f;
    scene.shake.SetEnabled(true);
    // 0.05 s of the 0.5 s, so the shake is cut off in the middle.
    StepFrames(scene.engine, 3);
    ASSERT_NE(scene.Local(), rest);
    scene.shake.SetEnabled(false);
    EXPECT_EQ(scene.Local(), rest) << "hit " << hit;
    // Switching off puts the camera back but does not clear the time left, which is why each round
    // sets the duration again.
    EXPECT_GT(scene.shake.shakeDuration, 0.0f);
    StepFrames(scene.engine, 10);
    EXPECT_EQ(scene.Local(), rest) << "hit " << hit;
  }
}

TEST(CameraShakeTest, StandsStillWhileTheGameIsPaused) {
  ShakeScene scene;
  scene.shake.shakeDuration = 0.2f;
  scene.shake.SetEnabled(true);
  // A time scale of zero makes the scaled frame time zero, so 60 frames take nothing from the
  // remaining 0.2 s.
  scene.engine.GetTime().timeScale = 0;
  StepFrames(scene.engine, 60);
  EXPECT_FLOAT_EQ(scene.shake.shakeDuration, 0.2f);
}

// A rig camera following the player from behind, its brain on the real camera.
struct LockedRig {
  Engine engine;
  SceneObject& player = engine.CreateObject("Player");
  SceneObject& cameraObject = engine.CreateObject("Main Camera");
  SceneObject& rigObject = engine.CreateObject("cam1");
  RigCamera& rig = rigObject.AddComponent<RigCamera>();
  // On the same object as the rig camera, whose position it alters; the brain sits on the real
  // camera, where the result is read.
  LockCameraX& lock = rigObject.AddComponent<LockCameraX>();

  LockedRig() {
    cameraObject.AddComponent<RigBrain>();
    player.GetTransform().SetPosition(Vec3(5, 0, 40));
    rig.follow = &player.GetTransform();
    rig.followOffset = Vec3(0, 6, -10);
    rig.lookAt = &player.GetTransform();
  }
  Vec3 CameraPosition() const { return cameraObject.GetTransform().Position(); }
};

class LockCameraXTest : public ::testing::TestWithParam<bool> {};

TEST_P(LockCameraXTest, HoldsTheXOnlyWhileEnabled) {
  LockedRig r;
  r.lock.m_XPosition = -2;
  r.lock.SetEnabled(GetParam());
  r.engine.Step(1.0 / 60.0);
  // The free camera stands at the player plus the offset, (5, 0, 40) + (0, 6, -10). The lock
  // replaces x alone, and a single frame is enough to get there.
  EXPECT_EQ(r.CameraPosition(), Vec3(GetParam() ? -2.0f : 5.0f, 6, 30));

  r.player.GetTransform().SetPosition(Vec3(-3, 0, 60));
  r.engine.Step(1.0 / 60.0);
  EXPECT_EQ(r.CameraPosition(), Vec3(GetParam() ? -2.0f : -3.0f, 6, 50));
  if (GetParam()) {
    // The aim stage looks at the player from the held place.
    const Vec3 toPlayer = glm::normalize(Vec3(-3, 0, 60) - Vec3(-2, 6, 50));
    // The dot product of two unit vectors is 1 when they point the same way. An aim worked out
    // from the unlocked x of -3 would miss this direction.
    EXPECT_NEAR(glm::dot(r.cameraObject.GetTransform().Forward(), toPlayer), 1.0f, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Enabled, LockCameraXTest, ::testing::Bool());

TEST(LockCameraXHookTest, DefaultsToOneAndTouchesOnlyTheBodyStage) {
  LockedRig r;
  EXPECT_EQ(r.lock.m_XPosition, 1.0f);
  for (RigStage stage : {RigStage::Aim, RigStage::Noise, RigStage::Finalize}) {
    CameraState state;
    state.rawPosition = Vec3(4, 5, 6);
    // Calls the hook directly with a bare state, so no other part of the rig can alter the result.
    r.lock.PostPipelineStage(r.rig, stage, state, 1.0f / 60);
    EXPECT_EQ(state.rawPosition, Vec3(4, 5, 6));
  }
  CameraState state;
  state.rawPosition = Vec3(4, 5, 6);
  r.lock.PostPipelineStage(r.rig, RigStage::Body, state, 1.0f / 60);
  EXPECT_EQ(state.rawPosition, Vec3(1, 5, 6));
  // The lock writes the raw position itself and leaves the separate correction at zero.
  EXPECT_EQ(state.positionCorrection, Vec3(0, 0, 0));
}

}  // namespace
}  // namespace thumparo
