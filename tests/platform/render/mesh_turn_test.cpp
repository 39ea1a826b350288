/*
 * Checks that a MeshRenderer with a turnSpeed turns by the game time that has passed since it was
 * made, and that the turn stays out of the object's transform. Each case steps an engine for a
 * while, adds the mesh, steps further at a given time scale, and compares where TurnAt() sends the
 * +x axis with the expected angle.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

// How far a turning mesh has turned after some frames, seen as where its +x axis points.
struct TurnCase {
  const char* name;
  float speed;      // degrees a second
  int frames;       // at 60 a second
  float timeScale;  // during those frames
  float degrees;    // expected turn about +y
};

class MeshTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(MeshTurnTest, TurnsByGameTimeSinceItWasMadeLeavingItsTransformAlone) {
  const TurnCase& turn = GetParam();
  Engine engine;
  // Half a second passes first. A turn counted from the engine's start would already be at 60
  // degrees for a speed of 120.
  StepFrames(engine, 30);  // made a while after the engine started
  SceneObject& gem = engine.CreateObject("gem");
  // A tilt that is not the identity, so the last check has something to compare, and a turn that
  // wrongly included the tilt would move the axis off y = 0.
  gem.GetTransform().SetLocalRotation(QuatFromEuler(Vec3(10, 0, 0)));
  auto& look = gem.AddComponent<MeshRenderer>(MeshKind::Sphere);
  look.turnSpeed = turn.speed;
  EXPECT_EQ(look.TurnAt(engine.GetTime().time), kIdentityRotation) << "no turn before a frame";
  const Quat before = gem.GetTransform().LocalRotation();

  engine.GetTime().timeScale = turn.timeScale;
  StepFrames(engine, turn.frames);
  const Vec3 axis = look.TurnAt(engine.GetTime().time) * Vec3(1, 0, 0);
  // Comparing a turned axis avoids the sign of a quaternion, as q and -q are the same rotation.
  const Vec3 expected = QuatFromEuler(Vec3(0, turn.degrees, 0)) * Vec3(1, 0, 0);
  EXPECT_NEAR(axis.x, expected.x, 1e-4f);
  EXPECT_NEAR(axis.y, 0, 1e-4f) << "it turns about its own up axis only";
  EXPECT_NEAR(axis.z, expected.z, 1e-4f);
  EXPECT_EQ(gem.GetTransform().LocalRotation(), before) << "rules and physics see no turn";
}

// Degrees are speed * frames / 60 * timeScale, less whole turns: 435 frames are 7.25 s, which at
// 120 gives 870, or 150 after two full turns.
INSTANTIATE_TEST_SUITE_P(Turns, MeshTurnTest,
                         ::testing::Values(TurnCase{"OneFrame", 120, 1, 1, 2},
                                           TurnCase{"HalfASecond", 120, 30, 1, 60},
                                           TurnCase{"PastWholeTurns", 120, 60 * 7 + 15, 1, 150},
                                           TurnCase{"TheOtherWay", -90, 60, 1, -90},
                                           TurnCase{"HeldWhileTimeStands", 120, 40, 0, 0},
                                           TurnCase{"Still", 0, 60, 1, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace thumparo
