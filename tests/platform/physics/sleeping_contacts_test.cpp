#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::PhysicsScene;

// A body at rest falls asleep, dynamic or kinematic (a wall's brick, or a waiting boss with its
// trigger), and goes on hearing what it touched from its first step on; a collider that comes
// back, or being moved, wakes it.
enum class Resting { Dynamic, Kinematic, KinematicTrigger };

class RestingBody : public ::testing::TestWithParam<Resting> {};

TEST_P(RestingBody, KeepsItsContactsAndWakesForAColliderThatReturnsOrAMove) {
  const bool kinematic = GetParam() != Resting::Dynamic;
  // A trigger on the body hears a solid zone; a solid body a zone that is a trigger.
  const bool trigger = GetParam() == Resting::KinematicTrigger;
  const float height = trigger ? 0.6f : 0.3f;  // a trigger clear of the ground, which it would hear
  PhysicsScene scene;
  scene.Ground();
  SceneObject& zone = scene.Object("zone", Vec3(0, 0.5f, 0));
  Ref<Collider> zoneCollider(scene.Box(zone, Vec3(3, 1, 3), !trigger));
  SceneObject& crown = scene.Object("crown", Vec3(0, height, 0));
  scene.Sphere(crown, 0.3f, trigger);
  Body& body = scene.AddBody(crown, kinematic);
  scene.Log(crown);
  // A kinematic body at rest sleeps after its first step; what it touches is heard on.
  scene.RunSteps(3);
  EXPECT_THAT(scene.journal,
              ElementsAre("1 crown begin zone", "2 crown stay zone", "3 crown stay zone"));
  scene.RunSeconds(4);
  if (!kinematic) {
    ASSERT_TRUE(body.IsSleeping());
  }
  const std::string stay = std::to_string(scene.Steps()) + " crown stay zone";
  EXPECT_EQ(scene.journal.back(), stay);

  zoneCollider->SetEnabled(false);
  scene.RunSteps(2);
  zoneCollider->SetEnabled(true);
  scene.journal.clear();
  scene.RunSteps(2);
  const int step = scene.Steps();
  EXPECT_THAT(scene.journal, ElementsAre(std::to_string(step - 1) + " crown begin zone",
                                         std::to_string(step) + " crown stay zone"));

  crown.GetTransform().SetPosition(Vec3(5, height, 0));
  scene.RunSteps(1);
  EXPECT_EQ(scene.journal.back(), std::to_string(scene.Steps()) + " crown end zone");
  scene.RunSeconds(4);
  scene.journal.clear();
  crown.GetTransform().SetPosition(Vec3(0, height, 0));
  scene.RunSteps(1);
  EXPECT_THAT(scene.journal, ElementsAre(std::to_string(scene.Steps()) + " crown begin zone"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RestingBody,
                         ::testing::Values(Resting::Dynamic, Resting::Kinematic,
                                           Resting::KinematicTrigger),
                         [](const auto& kind) {
                           return kind.param == Resting::Dynamic     ? "Dynamic"
                                  : kind.param == Resting::Kinematic ? "Kinematic"
                                                                     : "KinematicTrigger";
                         });

// A blade without a body that code turns or slides every step (a spinner on the track) meets a
// sleeping body exactly when their shapes meet, however often it moves and however far it goes.
struct MovingBladeCase {
  const char* name;
  Vec3 start;
  Vec3 delta;
  Vec3 turn;
  std::vector<std::string> expected;
};

class MovingBlade : public ::testing::TestWithParam<MovingBladeCase> {};

TEST_P(MovingBlade, MeetsASleepingBodyWhenTheShapesMeet) {
  const MovingBladeCase& sample = GetParam();
  PhysicsScene scene;
  SceneObject& blade = scene.Object("blade", sample.start);
  scene.Box(blade, Vec3(4, 0.5f, 0.5f), /*trigger=*/true);
  auto& mover = blade.AddComponent<testing::Mover>();
  mover.delta = sample.delta;
  mover.turn = sample.turn;
  SceneObject& ball = scene.Object("ball", Vec3(0, 0, 1.5f));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, /*kinematic=*/true);  // asleep from its first step
  scene.Log(ball);
  scene.RunSteps(26);
  EXPECT_THAT(scene.journal, ElementsAreArray(sample.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovingBlade,
    ::testing::Values(
        // 15 degrees a step about the hub: the ball, 1.5 from it, is within 0.5 of the blade's
        // axis from 75 to 105 degrees (steps 5 to 7) and from 255 to 285 (17 to 19).
        MovingBladeCase{"Turning",
                        Vec3(0, 0, 0),
                        Vec3(0, 0, 0),
                        Vec3(0, 15, 0),
                        {"5 ball begin blade", "6 ball stay blade", "7 ball stay blade",
                         "8 ball end blade", "17 ball begin blade", "18 ball stay blade",
                         "19 ball stay blade", "20 ball end blade"}},
        // Half a unit a step along x from -10, its half-length 2: within the ball's 0.25 from
        // x = -2 (step 16) to x = 2 (step 24), far past any box it started in.
        MovingBladeCase{
            "Sliding",
            Vec3(-10, 0, 1.5f),
            Vec3(0.5f, 0, 0),
            Vec3(0, 0, 0),
            {"16 ball begin blade", "17 ball stay blade", "18 ball stay blade",
             "19 ball stay blade", "20 ball stay blade", "21 ball stay blade", "22 ball stay blade",
             "23 ball stay blade", "24 ball stay blade", "25 ball end blade"}}),
    [](const auto& sample) { return std::string(sample.param.name); });

// A body that comes to rest near a turning blade after the blade has turned a while with nothing
// asleep around it is met all the same.
TEST(TriggerContacts, ATurningBladeMeetsABodyThatFellAsleepBesideItLater) {
  PhysicsScene scene;
  SceneObject& blade = scene.Object("blade", Vec3(0, 0, 0));
  scene.Box(blade, Vec3(4, 0.5f, 0.5f), /*trigger=*/true);
  blade.AddComponent<testing::Mover>().turn = Vec3(0, 15, 0);
  scene.RunSteps(10);
  SceneObject& ball = scene.Object("ball", Vec3(0, 0, 1.5f));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, /*kinematic=*/true);  // asleep after step 11
  scene.Log(ball);
  scene.RunSteps(20);
  EXPECT_THAT(scene.journal,
              ElementsAre("17 ball begin blade", "18 ball stay blade", "19 ball stay blade",
                          "20 ball end blade", "29 ball begin blade", "30 ball stay blade"));
}

// A body asleep on a piece without a body (a crate on a slab of the track) falls once the piece
// leaves the world, alone or with a whole row of pieces (as a level's end takes them all), however
// it leaves.
enum class Leaves { ColliderDisabled, ObjectDeactivated, ObjectDestroyed, WholeRowDestroyed };

class PieceBeneath : public ::testing::TestWithParam<Leaves> {};

TEST_P(PieceBeneath, LeavingWakesTheBodyAsleepOnIt) {
  PhysicsScene scene;
  scene.Ground();
  std::vector<SceneObject*> row;
  for (int i = 0; i < 40; ++i) {
    SceneObject& slab = scene.Object("slab", Vec3(2.0f * static_cast<float>(i - 20), 3, 0));
    scene.Box(slab, Vec3(2, 0.5f, 2));
    row.push_back(&slab);
  }
  SceneObject& slab = *row[20];  // under the crate
  SceneObject& crate = scene.Object("crate", Vec3(0, 3.75f, 0));
  scene.Box(crate, Vec3(1, 1, 1));
  Body& body = scene.AddBody(crate, false);
  scene.RunSeconds(4);
  ASSERT_TRUE(body.IsSleeping());
  const float resting = crate.GetTransform().Position().y;
  EXPECT_NEAR(resting, 3.75f, 0.05f);

  switch (GetParam()) {
    case Leaves::ColliderDisabled:
      slab.GetComponent<BoxCollider>()->SetEnabled(false);
      break;
    case Leaves::ObjectDeactivated:
      slab.SetActive(false);
      break;
    case Leaves::ObjectDestroyed:
      scene.engine.Destroy(slab);
      break;
    case Leaves::WholeRowDestroyed:
      for (SceneObject* piece : row) scene.engine.DestroyImmediate(*piece);
      break;
  }
  scene.RunSeconds(2);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);  // on the ground
}

std::string WayName(const ::testing::TestParamInfo<Leaves>& param) {
  constexpr const char* kNames[] = {"ColliderDisabled", "ObjectDeactivated", "ObjectDestroyed",
                                    "WholeRowDestroyed"};
  return kNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, PieceBeneath,
                         ::testing::Values(Leaves::ColliderDisabled, Leaves::ObjectDeactivated,
                                           Leaves::ObjectDestroyed, Leaves::WholeRowDestroyed),
                         WayName);

}  // namespace
}  // namespace thumparo
