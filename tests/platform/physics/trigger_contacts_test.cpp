/*
 * Checks when colliders raise trigger contacts, who hears them and in what order. Scenes place or
 * move shapes so that they overlap in a known step, ContactLog components write what they hear to
 * the scene's journal, and the tests compare that journal with the exact lines expected. The order
 * of the lines therefore matters as much as their content. Steps count from 1, and a contact
 * begins in the step that first finds the shapes touching, stays in later ones and ends in the
 * first step that finds them apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsScene;

TEST(TriggerContacts, SpherePassingThroughABoxBeginsStaysAndEnds) {
  PhysicsScene scene;
  SceneObject& box = scene.Object("box", Vec3(0, 0, 0));
  scene.Box(box, Vec3(1, 1, 1), /*trigger=*/true);
  scene.Log(box);
  SceneObject& ball = scene.Object("ball", Vec3(-2, 0, 0));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, /*kinematic=*/true);
  scene.Log(ball);
  // After step n the ball is at x = -2 + 0.1n, and the shapes touch while its centre is within 0.5
  // + 0.25 = 0.75 of the box's. Step 12 leaves it at -0.8, step 13 at -0.7, and step 28 takes it
  // out to 0.8.
  ball.AddComponent<testing::Mover>().delta = Vec3(0.1f, 0, 0);

  scene.RunSteps(40);

  // The ball reaches the box's face (x = -0.5) at step 13 and leaves it at step 28.
  std::vector<std::string> expected;
  for (int step = 13; step <= 28; ++step) {
    const char* phase = step == 13 ? "begin" : step == 28 ? "end" : "stay";
    // Both objects log the same contact, and within a step the box hears it before the ball does.
    expected.push_back(std::to_string(step) + " box " + phase + " ball");
    expected.push_back(std::to_string(step) + " ball " + phase + " box");
  }
  EXPECT_EQ(scene.journal, expected);
}

// Components that listen to one phase only: each hears that phase and nothing else.
class HearsOnePhase : public Component {
 public:
  // Neither pointer is owned, and both must be set before the first contact, since Note uses them
  // without a check.
  std::vector<std::string>* journal = nullptr;
  const PhysicsScene* scene = nullptr;

 protected:
  // Reads the step count at the moment of the call, so the line carries the step in which the
  // contact was delivered.
  void Note(const char* phase) { journal->push_back(std::to_string(scene->Steps()) + " " + phase); }
};
class HearsBegin : public HearsOnePhase {
 public:
  void OnTriggerBegin(Collider&) override { Note("begin"); }
};
class HearsStay : public HearsOnePhase {
 public:
  void OnTriggerStay(Collider&) override { Note("stay"); }
};
class HearsEnd : public HearsOnePhase {
 public:
  void OnTriggerEnd(Collider&) override { Note("end"); }
};

TEST(TriggerContacts, AComponentHearsOnlyThePhasesItListensTo) {
  PhysicsScene scene;
  SceneObject& box = scene.Object("box", Vec3(0, 0, 0));
  scene.Box(box, Vec3(1, 1, 1), /*trigger=*/true);
  std::vector<std::string> begins, stays, ends;
  // Gives each listener a journal of its own, so a call to the wrong phase would show up as an
  // extra line there.
  auto listen = [&](HearsOnePhase& component, std::vector<std::string>& journal) {
    component.journal = &journal;
    component.scene = &scene;
  };
  // The listeners are added in the reverse order of the phases, so the result cannot depend on the
  // begin listener coming first.
  listen(box.AddComponent<HearsEnd>(), ends);
  listen(box.AddComponent<HearsStay>(), stays);
  listen(box.AddComponent<HearsBegin>(), begins);
  SceneObject& ball = scene.Object("ball", Vec3(-2, 0, 0));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, /*kinematic=*/true);
  ball.AddComponent<testing::Mover>().delta = Vec3(0.1f, 0, 0);

  scene.RunSteps(40);

  EXPECT_THAT(begins, ElementsAre("13 begin"));
  // The contact begins in step 13 and ends in step 28, which leaves steps 14 to 27 for stays: 14
  // of them.
  ASSERT_EQ(stays.size(), 14u);
  EXPECT_EQ(stays.front(), "14 stay");
  EXPECT_EQ(stays.back(), "27 stay");
  EXPECT_THAT(ends, ElementsAre("28 end"));
}

// Ways a collider leaves the world while it touches another.
enum class Leave { Disable, DeactivateObject, Destroy, DestroyImmediate, DisabledByOtherSide };

class LeavingMidContact : public ::testing::TestWithParam<Leave> {};

TEST_P(LeavingMidContact, RaisesNoEndAndNoMoreStays) {
  PhysicsScene scene;
  SceneObject& gate = scene.Object("gate", Vec3(0, 0, 0));
  // Some of the ways destroy the collider, so it is held through a Ref, which can be tested later;
  // a plain reference would dangle.
  Ref<Collider> gateCollider(scene.Box(gate, Vec3(1, 1, 1), true));
  scene.Log(gate);
  SceneObject& ball = scene.Object("ball", Vec3(0, 0, 0));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, true);
  auto& ballLog = scene.Log(ball);
  if (GetParam() == Leave::DisabledByOtherSide)
    ballLog.onBegin = [](Collider& other) { other.SetEnabled(false); };

  scene.RunSteps(3);
  // Only checks that the ball's begin is there, because the rest of the journal depends on the
  // way: a gate disabled in step 1 brings no stays, while in the other cases steps 2 and 3 add
  // some.
  ASSERT_THAT(scene.journal, ::testing::Contains("1 ball begin gate"));
  switch (GetParam()) {
    case Leave::Disable:
      gateCollider->SetEnabled(false);
      break;
    case Leave::DeactivateObject:
      gate.SetActive(false);
      break;
    case Leave::Destroy:
      scene.engine.Destroy(gate);
      scene.engine.Step(0);  // a frame with no physics step, at whose end the gate goes
      break;
    case Leave::DestroyImmediate:
      scene.engine.DestroyImmediate(gate);
      break;
    case Leave::DisabledByOtherSide:
      // The gate was disabled from inside the ball's begin hook, so the journal ends with the two
      // begins even though three steps have run.
      EXPECT_THAT(scene.journal, ElementsAre("1 gate begin ball", "1 ball begin gate"));
      break;
  }
  // Covers both outcomes: a destroyed collider makes the Ref false, and a disabled one still
  // exists but is no longer in the world.
  EXPECT_FALSE(gateCollider && gateCollider->InWorld());
  // Lines from before the departure are dropped, so anything found after the next five steps would
  // be an end or a stay that must not come.
  scene.journal.clear();
  scene.RunSteps(5);
  EXPECT_THAT(scene.journal, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingMidContact,
                         ::testing::Values(Leave::Disable, Leave::DeactivateObject, Leave::Destroy,
                                           Leave::DestroyImmediate, Leave::DisabledByOtherSide));

TEST(TriggerContacts, HookDestroyingEveryColliderMidDeliveryStopsTheRest) {
  PhysicsScene scene;
  std::vector<SceneObject*> all;
  for (int i = 0; i < 4; ++i) {
    SceneObject& trigger = scene.Object("t" + std::to_string(i), Vec3(0, 0, 0));
    scene.Box(trigger, Vec3(1, 1, 1), true);
    all.push_back(&trigger);
  }
  SceneObject& ball = scene.Object("ball", Vec3(0, 0, 0));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, true);
  // The ball is on the list too, so the hook also destroys the object whose contact is being
  // delivered.
  all.push_back(&ball);
  // ContactLog writes its line before calling onBegin, and the journal belongs to the scene, so
  // the line for t0 survives the destruction. The ball overlaps t1 to t3 as well, but those
  // contacts must be dropped rather than delivered to dead objects.
  scene.Log(ball).onBegin = [&](Collider&) {
    for (SceneObject* object : all)
      if (object->IsAlive()) scene.engine.DestroyImmediate(*object);
  };

  scene.RunSteps(3);
  EXPECT_THAT(scene.journal, ElementsAre("1 ball begin t0"));
}

TEST(TriggerContacts, TwoTriggersEnteredInOneStepBothBeginInCreationOrder) {
  PhysicsScene scene;
  for (const char* name : {"first", "second"}) {
    SceneObject& trigger = scene.Object(name, Vec3(0, 0, 0));
    scene.Box(trigger, Vec3(1, 1, 1), true);
  }
  SceneObject& ball = scene.Object("ball", Vec3(-5, 0, 0));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, true);
  scene.Log(ball);
  scene.RunSteps(2);
  // One jump puts the ball inside both triggers, so the two contacts are new in the same step and
  // only the delivery order tells them apart.
  ball.GetTransform().SetPosition(Vec3(0, 0, 0));
  scene.RunSteps(1);
  EXPECT_THAT(scene.journal, ElementsAre("3 ball begin first", "3 ball begin second"));
}

TEST(TriggerContacts, WithinAStepBeginsComeFirstThenStaysThenEnds) {
  PhysicsScene scene;
  scene.Box(scene.Object("left", Vec3(-1, 0, 0)), Vec3(1, 1, 1), true);
  scene.Box(scene.Object("wide", Vec3(0, 0, 0)), Vec3(3, 1, 1), true);
  scene.Box(scene.Object("right", Vec3(1, 0, 0)), Vec3(1, 1, 1), true);
  SceneObject& ball = scene.Object("ball", Vec3(-1, 0, 0));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, true);
  scene.Log(ball);
  scene.RunSteps(1);
  // At x = -1 the ball touches left and wide, at x = 1 wide and right. The second step thus holds
  // one contact of each phase. The begin comes first although right was created last, so the phase
  // decides before the creation order does.
  ball.GetTransform().SetPosition(Vec3(1, 0, 0));
  scene.RunSteps(1);
  EXPECT_THAT(scene.journal,
              ElementsAre("1 ball begin left", "1 ball begin wide", "2 ball begin right",
                          "2 ball stay wide", "2 ball end left"));
}

TEST(TriggerContacts, ReceiversIncludeTheObjectOfTheBody) {
  PhysicsScene scene;
  SceneObject& crowd = scene.Object("crowd", Vec3(0, 0, 3));
  scene.Box(crowd, Vec3(1, 2, 1), true);
  scene.Log(crowd);
  SceneObject& player = scene.Object("player", Vec3(0, 0, 0));
  // The player has the body but no collider; its only shape is on the child. It can hear the crowd
  // only through that body.
  scene.AddBody(player, true);
  scene.Log(player);
  SceneObject& child = scene.Object("myCollider", Vec3(0, 0, 0), &player.GetTransform());
  auto& capsule = child.AddComponent<CapsuleCollider>();
  capsule.radius = 0.4f;
  scene.Log(child);
  // The collider finds the body on its parent before any step has run.
  EXPECT_EQ(capsule.AttachedBody(), player.GetComponent<Body>());

  // Moving the player carries the child's capsule into the crowd. The collider's own object hears
  // the contact before the body's object.
  player.GetTransform().SetPosition(Vec3(0, 0, 3));
  scene.RunSteps(1);
  EXPECT_THAT(scene.journal, ElementsAre("1 crowd begin myCollider", "1 myCollider begin crowd",
                                         "1 player begin crowd"));
}

// Which pairs raise contacts: a trigger and another collider, at least one of them on a body.
enum class Side { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid };

// The two sides of a pair and whether they must raise contacts.
struct PairCase {
  Side a;
  Side b;
  bool raises;
};

class PairRule : public ::testing::TestWithParam<PairCase> {
 protected:
  // Builds a unit box of the given side at x. A static side gets no body at all.
  void Make(PhysicsScene& scene, const char* name, Side side, float x) {
    SceneObject& object = scene.Object(name, Vec3(x, 0, 0));
    const bool trigger = side == Side::StaticTrigger || side == Side::KinematicTrigger;
    scene.Box(object, Vec3(1, 1, 1), trigger);
    if (side == Side::KinematicSolid || side == Side::KinematicTrigger) scene.AddBody(object, true);
    // Without gravity the dynamic box stays where it was put, so the overlap lasts through both
    // steps.
    if (side == Side::DynamicSolid) scene.AddBody(object, false).useGravity = false;
    scene.Log(object);
  }
};

TEST_P(PairRule, DecidesWhetherContactsAreRaised) {
  PhysicsScene scene;
  Make(scene, "a", GetParam().a, 0);
  // The boxes are 1 wide and 0.5 apart, so they overlap by half. Silence then comes from the
  // pair's kinds and not from distance.
  Make(scene, "b", GetParam().b, 0.5f);
  scene.RunSteps(2);
  if (GetParam().raises)
    EXPECT_THAT(scene.journal,
                ElementsAre("1 a begin b", "1 b begin a", "2 a stay b", "2 b stay a"));
  else
    EXPECT_THAT(scene.journal, IsEmpty());
}

// The first two rows stay silent because neither side has a body, the third because neither is a
// trigger. The others have both a trigger and a body, on the same side or on opposite ones.
INSTANTIATE_TEST_SUITE_P(
    Table, PairRule,
    ::testing::Values(PairCase{Side::StaticTrigger, Side::StaticSolid, false},
                      PairCase{Side::StaticTrigger, Side::StaticTrigger, false},
                      PairCase{Side::StaticSolid, Side::KinematicSolid, false},
                      PairCase{Side::StaticTrigger, Side::KinematicSolid, true},
                      PairCase{Side::KinematicTrigger, Side::KinematicSolid, true},
                      PairCase{Side::KinematicTrigger, Side::StaticSolid, true},
                      PairCase{Side::StaticTrigger, Side::KinematicTrigger, true},
                      PairCase{Side::StaticTrigger, Side::DynamicSolid, true}));

// A wall's trigger holds its bricks: it hears neither them nor they it, kinematic or loose, while
// a body from elsewhere raises contacts as ever.
TEST(TriggerContacts, ATriggerHearsNoBodyOfItsOwnObject) {
  PhysicsScene scene;
  SceneObject& wall = scene.Object("wall", Vec3(0, 0, 0));
  scene.Box(wall, Vec3(3, 2, 1), true);
  scene.Log(wall);
  Body* bricks[2] = {};
  for (int i = 0; i < 2; ++i) {
    SceneObject& brick =
        scene.Object("brick" + std::to_string(i), Vec3(i - 0.5f, 0, 0), &wall.GetTransform());
    // At 0.9 wide and 1 apart, the bricks leave a gap of 0.1 between them and lie wholly inside
    // the wall's trigger.
    scene.Box(brick, Vec3(0.9f, 0.9f, 0.9f));
    bricks[i] = &scene.AddBody(brick, true);
    // The bricks log as well as the wall, so a contact heard by either side would break the empty
    // journal.
    scene.Log(brick);
  }
  SceneObject& ball = scene.Object("ball", Vec3(0, 0, -3));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, true);
  scene.RunSteps(2);
  EXPECT_THAT(scene.journal, IsEmpty());

  for (Body* brick : bricks) {
    // Loosened bricks are still children of the wall, and that must keep them silent. With gravity
    // off they also stay inside the trigger, so silence does not come from their having left it.
    brick->isKinematic = false;
    brick->useGravity = false;
  }
  // The ball's lowest point is at 0.8 - 0.25 = 0.55, above the bricks' tops at 0.45 and below the
  // wall's top at 1. It enters the trigger without touching a brick.
  ball.GetTransform().SetPosition(Vec3(0, 0.8f, 0));
  scene.RunSteps(1);
  EXPECT_THAT(scene.journal, ElementsAre("3 wall begin ball"));
}

// A runner's trigger, on a child of the runner's body, holds the crown the runner carries (a body
// of its own below the runner): it hears neither the crown, worn or falling, nor the crown it,
// while a body from elsewhere raises contacts as ever.
TEST(TriggerContacts, ATriggerOnABodyHearsNoBodyItCarries) {
  PhysicsScene scene;
  SceneObject& runner = scene.Object("runner", Vec3(0, 0, 0));
  scene.AddBody(runner, /*kinematic=*/true);
  scene.Log(runner);
  SceneObject& trigger = scene.Object("trigger", Vec3(0, 1, 0), &runner.GetTransform());
  scene.Box(trigger, Vec3(1, 2, 1), /*trigger=*/true);
  scene.Log(trigger);
  // The crown spans y = 1.7 to 2.1 and the trigger 0 to 2, so they overlap by 0.3 from the first
  // step.
  SceneObject& crown = scene.Object("crown", Vec3(0, 1.9f, 0), &runner.GetTransform());
  scene.Box(crown, Vec3(0.6f, 0.4f, 0.6f));
  Body& crownBody = scene.AddBody(crown, /*kinematic=*/true);
  scene.Log(crown);
  SceneObject& ball = scene.Object("ball", Vec3(0, 1, -3));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, /*kinematic=*/true);
  scene.RunSteps(2);
  EXPECT_THAT(scene.journal, IsEmpty());

  crownBody.isKinematic = false;  // knocked off, as at a crash
  crownBody.useGravity = false;
  // The ball's top is at 1.25, clear of the crown at 1.7, so it meets the trigger alone. The
  // runner hears it too, since the trigger belongs to the runner's body.
  ball.GetTransform().SetPosition(Vec3(0, 1, 0));
  scene.RunSteps(1);
  EXPECT_THAT(scene.journal, ElementsAre("3 trigger begin ball", "3 runner begin ball"));
}

TEST(TriggerContacts, NearMissRaisesNothing) {
  PhysicsScene scene;
  // Their bounds overlap (Bullet pads them) but the shapes are 1 cm apart.
  SceneObject& gate = scene.Object("gate", Vec3(0, 0, 0));
  scene.Box(gate, Vec3(1, 1, 1), true);
  // The ball's nearest point is at 0.76 - 0.25 = 0.51, just past the gate's face at 0.5.
  SceneObject& ball = scene.Object("ball", Vec3(0.76f, 0, 0));
  scene.Sphere(ball, 0.25f);
  scene.AddBody(ball, true);
  scene.Log(ball);
  scene.RunSteps(3);
  EXPECT_THAT(scene.journal, IsEmpty());
}

}  // namespace
}  // namespace thumparo
