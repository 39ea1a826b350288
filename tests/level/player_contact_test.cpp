// The player's contact rules on a tiny level: gates, diamonds, walls, lava, obstacles, camera
// triggers, the stop point and the finish.
#include <gtest/gtest.h>

#include <limits>

#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/mesh_renderer.h"
#include "tiny_level.h"

namespace thumparo::testing {
namespace {

// Each test begins in a level that has been started and then held, so the player can be set down
// on one object at a time. Tests that need a real run call TapToStart themselves.
class PlayerContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Start();
    level.Hold();
  }

  // Moves the player onto `object`'s place (at the track's height).
  void StepOnto(const SceneObject& object) {
    // Only x and z are taken over: a gate at (0, 1, 20) puts the player at (0, 0, 20). Many tests
    // read the results straight afterwards, so the contact must have been handled by the time
    // PlaceAt returns.
    const Vec3 at = object.GetTransform().Position();
    level.PlaceAt(Vec3(at.x, 0, at.z));
  }

  TinyLevel level;
};

// One contact has to change everything that shows or uses the colour: the name and colour used for
// matching, the body's material, the partner image and the effect. If one of them lagged behind,
// the player would look like one colour and match another.
TEST_F(PlayerContactTest, GateRepaintsThePlayerOutsideTheRainbow) {
  ColorPoint& gate = level.AddGate("Green", 20);
  StepOnto(gate.Object());
  EXPECT_EQ(level.player->myColorName, "Green");
  EXPECT_EQ(level.player->myColor, kGreen);
  EXPECT_EQ(level.player->skmr->SharedMaterial(), level.player->greenMat);
  EXPECT_EQ(level.inGame->partnerImg->color, kGreen);
  EXPECT_EQ(level.PlaysOf("colorChange"), 1);
  EXPECT_TRUE(level.player->greenEffect->IsPlaying());

  // The member is placed where the player already stands, so no movement is needed for the
  // contact. The player began in another colour, so being counted proves that matching follows the
  // gate.
  Enemy& green = level.AddMember("Green", Vec3(0, 1, 20));
  level.Frames(3);
  EXPECT_FALSE(green.Object().ActiveSelf());
  EXPECT_EQ(level.gm->partnersCount, 1) << "a green member now matches";
}

TEST_F(PlayerContactTest, GateInTheRainbowChangesOnlyTheColourToMatch) {
  // The rainbow is set up by hand in three parts, the flag, a full meter and the material, because
  // no members were gathered to fill it.
  level.inGame->powerUpFilled = true;
  level.inGame->powerUpFill->SetFillAmount(1);
  level.player->skmr->SetMaterial(level.player->raindowMat);
  ColorPoint& gate = level.AddGate("Yellow", 20);
  StepOnto(gate.Object());
  EXPECT_EQ(level.player->myColor, kYellow);
  EXPECT_EQ(level.player->skmr->SharedMaterial(), level.player->raindowMat);

  // Once the meter has drained, yellow members are the ones that count.
  level.Seconds(5.2f);
  ASSERT_FALSE(level.inGame->powerUpFilled);
  level.AddMember("Yellow", Vec3(0, 1, 20));
  level.Frames(3);
  EXPECT_EQ(level.gm->partnersCount, 1);
}

struct OnceCase {
  const char* tag;
};

// The parameter comes through WithParamInterface because PlayerContactTest is already a GoogleTest
// fixture; TestWithParam would bring in a second Test base and make the class ambiguous.
class OnceOnlyTest : public PlayerContactTest, public ::testing::WithParamInterface<OnceCase> {};

// A collider that stayed on could report the same gate, stop point, finish or obstacle again while
// the player is still inside it.
TEST_P(OnceOnlyTest, FirstContactSwitchesTheColliderOff) {
  const std::string tag = GetParam().tag;
  // A gate is built with its ColorPoint component, while a bare trigger carrying the right tag is
  // enough for the other three.
  SceneObject& object = tag == "ColorPoint"
                            ? level.AddGate("Green", 20).Object()
                            : level.Trigger(tag, tag, Vec3(0, 1, 20), Vec3(15, 3, 1));
  StepOnto(object);
  EXPECT_FALSE(object.GetComponent<Collider>()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Tags, OnceOnlyTest,
                         ::testing::Values(OnceCase{"ColorPoint"}, OnceCase{"StopPoint"},
                                           OnceCase{"Finish"}, OnceCase{"Obstacles"}),
                         [](const auto& p) { return std::string(p.param.tag); });

struct DiamondCase {
  const char* name;
  int totalBefore;
  int totalAfter;
};

class DiamondPickupTest : public PlayerContactTest,
                          public ::testing::WithParamInterface<DiamondCase> {};

// The total must be in the preferences at the moment of contact, before the diamond has vanished,
// so a run that ends early keeps it. At the largest int the total stays put, while the count for
// this run still rises to 1.
TEST_P(DiamondPickupTest, IsCountedAndStoredAtOnce) {
  const DiamondCase& c = GetParam();
  // The stored total and the master's copy are set to the same value, because the level is already
  // running and the pickup is checked against both.
  level.engine.GetPrefs().SetInt("TotalDiamonds", c.totalBefore);
  level.gm->totalDiamonds = c.totalBefore;
  Diamond& diamond = level.AddDiamond(Vec3(0, 1, 20));
  StepOnto(diamond.Object());
  EXPECT_EQ(level.gm->diamondsCount, 1);
  EXPECT_EQ(level.gm->totalDiamonds, c.totalAfter);
  EXPECT_EQ(level.engine.GetPrefs().GetInt("TotalDiamonds"), c.totalAfter);
  EXPECT_EQ(level.PlaysOf("diamondCollecting"), 1);
  // Twelve frames are 0.2 s, enough for the burst to end and the diamond to switch itself off.
  level.Frames(12);
  EXPECT_FALSE(diamond.Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Totals, DiamondPickupTest,
                         ::testing::Values(DiamondCase{"Counted", 40, 41},
                                           DiamondCase{"StaysAtTheTopInsteadOfWrapping",
                                                       std::numeric_limits<int>::max(),
                                                       std::numeric_limits<int>::max()}),
                         [](const auto& p) { return std::string(p.param.name); });

class WallContactTest : public PlayerContactTest, public ::testing::WithParamInterface<bool> {};

// One wall costs one step of 0.25, from 1.5 to 1.25, whether or not the rainbow is on. The partner
// count stays at 4, because a wall takes size and not members.
TEST_P(WallContactTest, BurstsAndShrinksByTheNormalStepWithoutTouchingTheCounts) {
  if (GetParam()) {  // the rainbow's small step is for growth only
    level.inGame->powerUpFilled = true;
    level.inGame->powerUpFill->SetFillAmount(1);
  }
  level.player->mySize = Vec3(1.5f);
  level.gm->partnersCount = 4;
  Bricks& wall = level.AddWall(20);
  StepOnto(wall.Object());
  for (const Ref<Body>& brick : wall.brickss) EXPECT_FALSE(brick->isKinematic);
  EXPECT_NEAR(level.Size().x, 1.25f, 1e-5f);
  EXPECT_EQ(level.gm->partnersCount, 4);
  // Unlike gates and obstacles, a wall keeps its collider after the contact.
  EXPECT_TRUE(wall.Object().GetComponent<Collider>()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Rainbow, WallContactTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "InTheRainbow" : "Normal"; });

// A tick comes every 0.5 s, so 2.2 s hold the ticks at 0.5, 1.0, 1.5 and 2.0 and end well before
// the fifth. Four steps of 0.25 take the size from 2 to 1, while the count goes 2, 1, 0 and then
// stays at 0 instead of turning negative.
TEST_F(PlayerContactTest, TwoSecondsOnLavaGiveFourShrinkStepsAtSpeedTwenty) {
  level.player->mySize = Vec3(2);
  // The transform is scaled along with mySize, so the visible size and the stored one agree before
  // the first tick.
  level.player->GetTransform().SetLocalScale(Vec3(2));
  level.gm->partnersCount = 2;
  SceneObject& lava = level.AddLava(30, 20);
  level.PlaceAt(Vec3(0, 0, 30));
  const double onLavaSince = level.engine.GetTime().time;
  EXPECT_EQ(level.controller->forwardSpeed, 20);
  EXPECT_TRUE(level.player->lavaEffect->IsPlaying());
  while (level.engine.GetTime().time - onLavaSince < 2.2) level.Frames(1);
  EXPECT_NEAR(level.Size().x, 1.0f, 1e-5f);
  EXPECT_EQ(level.gm->partnersCount, 0) << "lowered at each tick while above 0";
  EXPECT_EQ(level.controller->forwardSpeed, 20);

  // Leaving the patch must undo both effects of entering it: the speed returns from 20 to 25 and
  // the lava effect stops.
  level.PlaceAt(Vec3(0, 0, 60));  // off the patch
  EXPECT_EQ(level.controller->forwardSpeed, 25);
  EXPECT_FALSE(level.player->lavaEffect->IsPlaying());
  EXPECT_FALSE(level.collision->OnLava());
  (void)lava;
}

TEST_F(PlayerContactTest, LavaTimeCarriesOverToTheNextPatch) {
  level.AddLava(30, 4);
  level.AddLava(60, 4);
  level.player->mySize = Vec3(2);
  level.PlaceAt(Vec3(0, 0, 30));
  level.Seconds(0.3f);
  level.PlaceAt(Vec3(0, 0, 45));
  // This is read on bare track between the patches, so it is the time carried over to the second
  // one.
  const float left = level.collision->TimeLimit();
  EXPECT_LT(left, 0.25f);
  level.PlaceAt(Vec3(0, 0, 60));
  level.Seconds(left + 0.05f);
  EXPECT_NEAR(level.Size().x, 1.75f, 1e-5f) << "the first tick on the new patch comes early";
}

// The contact stops control, starts the death state, lets the crown fall and reports the outcome
// -1. The second wait shows that the player does not slide on and that the fall is triggered only
// once.
TEST_F(PlayerContactTest, ObstacleEndsTheRun) {
  level.inGame->TapToStart();
  SceneObject& obstacle = level.AddObstacle(10);
  level.Seconds(1.0f);  // running at 25 units a second reaches it
  EXPECT_EQ(level.player->myPCS, PlayerManager::PlayerControllerState::None);
  EXPECT_EQ(level.player->myPAS, PlayerManager::PlayerAnimationState::Dead);
  EXPECT_FALSE(level.crown->rb->isKinematic);
  EXPECT_EQ(level.uiManager->Outcome(), -1);
  const float stoppedAt = level.player->GetTransform().Position().z;
  level.Seconds(0.5f);
  EXPECT_EQ(level.player->GetTransform().Position().z, stoppedAt);
  EXPECT_EQ(level.animator->TriggerCount("Fall"), 1);
  (void)obstacle;
}

// The finish has two stages: the stop point takes control from the player and stops the camera,
// then the player walks to the last marker and the fight begins.
TEST_F(PlayerContactTest, StopPointAndFinishLeadToTheFightSpot) {
  level.inGame->TapToStart();
  level.AddStopPoint(85);
  level.AddFinishTrigger(95);
  // At 25 units a second, 3.5 s are 87.5 units: from z = 0 that is past the stop point at 85 but
  // short of the finish trigger at 95.
  level.Seconds(3.5f);
  EXPECT_EQ(level.player->myPCS, PlayerManager::PlayerControllerState::Stationary);
  EXPECT_EQ(level.player->myPAS, PlayerManager::PlayerAnimationState::ToAttack);
  EXPECT_TRUE(level.cameraFollow->StopFollowing);
  level.Seconds(2.5f);  // walking at 10 a second to the last marker at z = 104
  EXPECT_TRUE(level.controller->doneMovingToPoint);
  // Arrival is judged by distance, so the player may halt a little over 3 units from the marker.
  EXPECT_LT(glm::distance(level.player->GetTransform().Position(), Vec3(0, 0, 104)), 3.31f);
  EXPECT_EQ(level.boss->myActionState, Boss::ActionState::Fighting);
  EXPECT_EQ(level.boss->currentAnimationState, Boss::AnimationState::ToAttack);
  // A player no bigger than 1.4 moves the boss a step closer and is hit softer.
  EXPECT_NEAR(level.boss->GetTransform().Position().z, 109, 1e-4f);
  EXPECT_EQ(level.player->damageRate, 0.5f);
}

// The whole chain is tested through a real contact: the button sinks its cap and opens the gate,
// and the player then runs through where the leaves were.
TEST_F(PlayerContactTest, FloorButtonSinksItsCapAndOpensItsGate) {
  SceneObject& gate = level.engine.CreateObject("Gate");
  gate.GetTransform().SetPosition(Vec3(0, 0, 40));
  auto& opening = gate.AddComponent<Obstacle_D>();
  for (float x : {-4.0f, 4.0f}) {
    SceneObject& leaf = level.engine.CreateObject("Leaf", &gate.GetTransform());
    // The leaves carry the tag that ends a run, so an outcome of 0 at the end proves that their
    // colliders were really off.
    leaf.SetTag("Obstacles");
    leaf.GetTransform().SetLocalPosition(Vec3(x, 0, 0));
    auto& collider = leaf.AddComponent<MeshCollider>();
    collider.isTrigger = true;
    // Each leaf is 8 units wide and centred at x = -4 or 4, so the two together close the track
    // from -8 to 8.
    collider.SetMesh({{-4, 0, 0}, {4, 0, 0}, {4, 3, 0}, {-4, 3, 0}}, {0, 1, 2, 0, 2, 3});
    (x < 0 ? opening.ob1 : opening.ob2) = &leaf.GetTransform();
  }
  SceneObject& button = level.Trigger("Button", "Button", Vec3(0, 0.2f, 20), Vec3(2, 0.4f, 2));
  level.engine.CreateObject("Base", &button.GetTransform());
  SceneObject& cap = level.engine.CreateObject("Cap", &button.GetTransform());
  cap.AddComponent<MeshRenderer>().SetSharedMaterial(level.player->pinkMat);
  button.AddComponent<D_Button>().obstacle_d = opening;
  level.Frames(2);  // the gate takes its leaves' colliders before its first frame

  StepOnto(button);
  // This is longer than both the cap's movement of 0.25 s and the gate's turn of 0.7 s.
  level.Seconds(0.8f);
  EXPECT_NEAR(cap.GetTransform().LocalPosition().y, -0.15f, 1e-4f);
  EXPECT_EQ(cap.GetComponent<MeshRenderer>()->Material()->Color(), Color(1, 0, 0, 1));
  EXPECT_FALSE(opening.oc1->Enabled());
  EXPECT_FALSE(opening.oc2->Enabled());

  level.inGame->TapToStart();  // through the open gate
  // The player starts from the button at z = 20 and covers about 25 units in this second, which
  // takes it past the gate at 40.
  level.Seconds(1.0f);
  EXPECT_EQ(level.uiManager->Outcome(), 0);
  EXPECT_GT(level.player->GetTransform().Position().z, 41.0f);
}

// The two triggers differ in name and place only: Cube_1 switches the second camera set on and
// Cube_2 switches it off, so their order along the track matters.
TEST_F(PlayerContactTest, CameraTriggersSwitchTheSecondSetUpByName) {
  SceneObject& on = level.AddCameraTrigger("Cube_1", 20);
  SceneObject& off = level.AddCameraTrigger("Cube_2", 40);
  StepOnto(on);
  EXPECT_TRUE(level.cameraFollow->cam2->ActiveSelf());
  StepOnto(off);
  EXPECT_FALSE(level.cameraFollow->cam2->ActiveSelf());
}

}  // namespace
}  // namespace thumparo::testing
