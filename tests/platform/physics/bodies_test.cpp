/*
 * Steps small physics worlds and checks where bodies end up, when they sleep and what wakes them.
 * Most tests build a PhysicsScene, which also has the world validate itself on every step; the
 * scene-load test drives an Engine of its own because it needs scenes to switch between. Time
 * advances in frames of 1/60 s while physics runs in steps of 1/50 s, so counts of frames and of
 * steps are not interchangeable.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace thumparo {
namespace {

using testing::PhysicsScene;
using testing::StepFrames;

// The slack, in world units, for resting heights, where a settled body need not lie at the exact
// figure.
constexpr float kTolerance = 0.03f;

TEST(Bodies, FallUnderGravityAndComeToRestOnTheGroundAndOnEachOther) {
  PhysicsScene scene;
  scene.Ground();
  SceneObject& lower = scene.Object("lower", Vec3(0, 2, 0));
  scene.Box(lower, Vec3(1, 1, 1));
  Body& lowerBody = scene.AddBody(lower, false);
  SceneObject& upper = scene.Object("upper", Vec3(0, 4, 0));
  scene.Box(upper, Vec3(1, 1, 1));
  scene.AddBody(upper, false);

  scene.RunSteps(25);  // half a second of free fall: 9.81 / 2 * 0.5^2 = 1.23
  // Both boxes are still in free fall: the lower one's underside has only come from 1.5 down to
  // about 0.27. Summing 25 steps of 0.02 s gives a drop of 1.18 or 1.28, depending on whether
  // speed or position is updated first, hence the tolerance of 0.06.
  EXPECT_NEAR(upper.GetTransform().Position().y, 4 - 1.23f, 0.06f);
  EXPECT_NEAR(lowerBody.Velocity().y, -9.81f * 0.5f, 0.1f);

  scene.RunSeconds(5);
  EXPECT_NEAR(lower.GetTransform().Position().y, 0.5f, kTolerance);
  EXPECT_NEAR(upper.GetTransform().Position().y, 1.5f, kTolerance);
  EXPECT_NEAR(glm::length(lowerBody.Velocity()), 0, 0.05f);
  EXPECT_NEAR(glm::angle(upper.GetTransform().Rotation()), 0, 0.01f);  // landed flat
  EXPECT_TRUE(lowerBody.IsSleeping());
}

TEST(Bodies, KinematicBodyHoldsUntilMadeDynamicThenFalls) {
  PhysicsScene scene;
  scene.Ground();
  SceneObject& crown = scene.Object("crown", Vec3(0, 3, 0));
  scene.Sphere(crown, 0.3f);
  Body& body = scene.AddBody(crown, true);
  scene.RunSeconds(1);
  // Compared exactly, since gravity must not move a kinematic body at all.
  EXPECT_EQ(crown.GetTransform().Position().y, 3);

  // Setting the field is all the test does to release the body. The 2.7 units down take about 0.74
  // s, so three seconds leave time to settle with the centre one radius above the ground.
  body.isKinematic = false;
  scene.RunSeconds(3);
  EXPECT_NEAR(crown.GetTransform().Position().y, 0.3f, kTolerance);
}

// Moving from its first step, or after resting asleep a while (a boss that sets off).
class KinematicPusher : public ::testing::TestWithParam<bool> {};

TEST_P(KinematicPusher, PushesDynamicBodiesOutOfItsWay) {
  const bool restsFirst = GetParam();
  PhysicsScene scene;
  scene.Ground();
  SceneObject& brick = scene.Object("brick", Vec3(0, 0.5f, 0));
  scene.Box(brick, Vec3(1, 1, 1));
  scene.AddBody(brick, false);
  SceneObject& player = scene.Object("player", Vec3(-3, 1, 0));
  scene.Box(player, Vec3(1, 2, 1));
  scene.AddBody(player, true);
  if (restsFirst) scene.RunSeconds(3);
  // The mover is added only now, so the player stays still through the optional rest. It shifts
  // the transform directly and sets no velocity, so the speed the brick takes on has to come from
  // the player's change of pose.
  auto& mover = player.AddComponent<testing::Mover>();
  mover.delta = Vec3(0.1f, 0, 0);
  scene.RunSteps(50);  // the player ends at x = 2
  // The player's front face is at 2.5 and the brick's half-width is 0.5, so a brick pushed clear
  // is centred near 3; the bound allows for some overlap.
  EXPECT_GT(brick.GetTransform().Position().x, 2.4f);
  // The brick took the player's speed (5 a second), not just a shove out of the way: it slides
  // on once the player stops.
  mover.delta = Vec3(0, 0, 0);
  scene.RunSeconds(1);
  // Past 3.6 the brick has left the player's face, which only its own speed can explain.
  EXPECT_GT(brick.GetTransform().Position().x, 3.6f);
}

INSTANTIATE_TEST_SUITE_P(Starts, KinematicPusher, ::testing::Bool(),
                         [](const auto& start) { return start.param ? "AfterResting" : "AtOnce"; });

TEST(Bodies, SleepingBodyWakesWhenTheStaticColliderUnderItMoves) {
  PhysicsScene scene;
  SceneObject& floor = scene.Ground();
  SceneObject& brick = scene.Object("brick", Vec3(0, 0.5f, 0));
  scene.Box(brick, Vec3(1, 1, 1));
  Body& body = scene.AddBody(brick, false);
  scene.RunSeconds(4);
  ASSERT_TRUE(body.IsSleeping());

  // The floor has no body and is moved by its transform alone. Its top drops from 0 to -2, so the
  // brick's centre should settle at -1.5; a brick left asleep would hang at 0.5.
  floor.GetTransform().Translate(Vec3(0, -2, 0));
  scene.RunSeconds(3);
  EXPECT_NEAR(brick.GetTransform().Position().y, -1.5f, kTolerance);
}

// A scene load clears the world at once: a body kept across the load and asleep on the old
// scene's floor still wakes and falls; one asleep on a kept floor away from all that left sleeps
// on where it lies.
struct KeptBrickCase {
  const char* name;
  bool onKeptFloor;
};

class KeptBrickAcrossALoad : public ::testing::TestWithParam<KeptBrickCase> {};

TEST_P(KeptBrickAcrossALoad, WakesOnlyWhereTheOldSceneWas) {
  const bool onKeptFloor = GetParam().onKeptFloor;
  auto floor = [](Engine& engine, float x) -> SceneObject& {
    SceneObject& ground = engine.CreateObject("ground");
    ground.GetTransform().SetPosition(Vec3(x, -0.5f, 0));
    ground.AddComponent<BoxCollider>().size = Vec3(4, 1, 4);
    return ground;
  };
  EngineOptions options;
  // The scene's builder holds the floor lambda by reference, so the lambda has to be declared
  // before the engine and outlive it.
  options.scenes.push_back({"floor", [&](Engine& built) { floor(built, 0); }});
  options.scenes.push_back({"empty", [](Engine&) {}});
  Engine engine(std::move(options));
  engine.LoadSceneNow("floor");
  // The old scene's floor spans x from -2 to 2, so a brick at 50 is well away from everything the
  // load removes.
  const float x = onKeptFloor ? 50 : 0;
  if (onKeptFloor) engine.KeepAcrossLoads(floor(engine, x));
  SceneObject& brick = engine.CreateObject("brick");
  brick.GetTransform().SetPosition(Vec3(x, 0.5f, 0));
  brick.AddComponent<BoxCollider>().size = Vec3(1, 1, 1);
  Body& body = brick.AddComponent<Body>();
  // The body is read again after the load, so the brick must be kept or that reference would
  // dangle.
  engine.KeepAcrossLoads(brick);
  StepFrames(engine, 240);
  ASSERT_TRUE(body.IsSleeping());

  engine.LoadSceneNow("empty");
  StepFrames(engine, 120);
  if (onKeptFloor) {
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(brick.GetTransform().Position().y, 0.5f, kTolerance);
  } else {
    // The empty scene has nothing to land on, and two seconds of free fall cover nearly 20 units,
    // so -2 is passed easily.
    EXPECT_LT(brick.GetTransform().Position().y, -2);
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, KeptBrickAcrossALoad,
                         ::testing::Values(KeptBrickCase{"OnTheOldScenesFloor", false},
                                           KeptBrickCase{"OnAKeptFloorAway", true}),
                         [](const auto& kept) { return std::string(kept.param.name); });

TEST(Bodies, MovePositionTakesEffectInTheNextPhysicsStep) {
  PhysicsScene scene;
  SceneObject& step = scene.Object("step", Vec3(0, 0, 10));
  scene.Box(step, Vec3(2, 1, 2), true);
  SceneObject& boss = scene.Object("boss", Vec3(0, 0, 0));
  scene.Box(boss, Vec3(1, 1, 1));
  Body& body = scene.AddBody(boss, true);
  scene.Log(boss);
  // Uses up step 1 with the two boxes apart, so the contact below is numbered 2.
  scene.RunSteps(1);

  body.MovePosition(Vec3(0, 0, 10));
  // MovePosition leaves the transform alone until the next step. That step then both moves the
  // boss and reports the trigger at its new place, so the journal holds a single begin.
  EXPECT_EQ(boss.GetTransform().Position(), Vec3(0, 0, 0));
  scene.RunSteps(1);
  EXPECT_EQ(boss.GetTransform().Position(), Vec3(0, 0, 10));
  EXPECT_EQ(scene.journal, std::vector<std::string>{"2 boss begin step"});
}

TEST(Bodies, DynamicBodyOnAChildColliderWritesItsOwnPoseBack) {
  PhysicsScene scene;
  scene.Ground();
  SceneObject& root = scene.Object("root", Vec3(0, 2, 0));
  SceneObject& shape = scene.Object("shape", Vec3(0, 2, 0), &root.GetTransform());
  scene.Box(shape, Vec3(1, 1, 1)).center = Vec3(0, 0.5f, 0);  // bottom face at the root
  scene.AddBody(root, false);
  scene.RunSeconds(3);
  // The box's centre is 0.5 above the root and its half-height is 0.5, so the root itself comes to
  // rest at 0. The fall must be written to the body's object; the child keeps its local position
  // exactly.
  EXPECT_NEAR(root.GetTransform().Position().y, 0, kTolerance);
  EXPECT_EQ(shape.GetTransform().LocalPosition(), Vec3(0, 0, 0));
}

TEST(Bodies, IdenticalRunsReplayExactly) {
  // Each run builds a fresh scene and returns positions by value, since the bricks die with the
  // scene.
  auto run = [] {
    PhysicsScene scene;
    scene.Ground();
    std::vector<SceneObject*> bricks;
    for (int i = 0; i < 8; ++i) {
      // The bricks start 0.01 apart in height and shifted sideways in x and z, so the tower has
      // uneven contacts to resolve.
      SceneObject& brick = scene.Object("b" + std::to_string(i),
                                        Vec3(0.3f * (i % 3), 0.5f + 1.01f * i, 0.2f * (i % 2)));
      scene.Box(brick, Vec3(1, 1, 1));
      scene.AddBody(brick, false);
      bricks.push_back(&brick);
    }
    scene.RunSeconds(2);
    std::vector<Vec3> poses;
    for (SceneObject* brick : bricks) poses.push_back(brick->GetTransform().Position());
    return poses;
  };
  // Exact equality, with no tolerance: the smallest rounding difference between the runs fails.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace thumparo
