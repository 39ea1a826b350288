// Diamonds, crowns, brick walls and crowd members, each in a tiny scene built in code.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "level/bricks.h"
#include "level/button_gate.h"
#include "level/crown.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/finish.h"
#include "level/water_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"
#include "support/recorder.h"

namespace thumparo {
namespace {

using testing::StepFrames;

// A diamond as the level places it: the burst effect sits on a child.
Diamond& MakeDiamond(Engine& engine, const std::string& name, float z) {
  // The burst child is in place before Diamond is added, because the tests read blastEffect as
  // soon as this returns, with no frame stepped in between.
  SceneObject& root = engine.CreateObject(name);
  root.SetTag("Diamond");
  root.GetTransform().SetPosition(Vec3(0, 1, z));
  engine.CreateObject("blast", &root.GetTransform()).AddComponent<ParticleEffect>();
  return root.AddComponent<Diamond>();
}

// Each diamond has to find the effect on its own child: if both shared one effect, a single burst
// would play for two pickups. The play counts are read before any frame is stepped, so the burst
// must start within the StartSequence call itself.
TEST(DiamondTest, TwoPickedUpInOneFrameBothBurstAndBothGoAfterTheBurst) {
  Engine engine;
  Diamond& first = MakeDiamond(engine, "diamond_a", 10);
  Diamond& second = MakeDiamond(engine, "diamond_b", 11);
  ASSERT_TRUE(first.blastEffect);
  ASSERT_TRUE(second.blastEffect);
  EXPECT_NE(first.blastEffect.Get(), second.blastEffect.Get());

  ASSERT_TRUE(first.StartSequence("Deactivate"));
  ASSERT_TRUE(second.StartSequence("Deactivate"));
  EXPECT_EQ(first.blastEffect->PlayCount(), 1);
  EXPECT_EQ(second.blastEffect->PlayCount(), 1);

  StepFrames(engine, 8);  // 0.13 s: the bursts are still showing
  EXPECT_TRUE(first.Object().ActiveSelf());
  EXPECT_TRUE(second.Object().ActiveSelf());

  // Ten frames in all make 0.167 s, so the switch-off must fall after the 0.133 s checked above
  // and no later than this.
  StepFrames(engine, 2);  // 0.17 s
  EXPECT_FALSE(first.Object().ActiveSelf());
  EXPECT_FALSE(second.Object().ActiveSelf());
}

// Sixty frames at time scale 0 are a full second of real time, far longer than the burst, yet the
// diamond must stay active. Once the scale is 1 again, ten frames (0.167 s) are enough to finish
// the wait.
TEST(DiamondTest, TheBurstWaitsOnGameTime) {
  Engine engine;
  Diamond& diamond = MakeDiamond(engine, "diamond", 10);
  diamond.StartSequence("Deactivate");
  engine.GetTime().timeScale = 0;  // the pause dialog
  StepFrames(engine, 60);
  EXPECT_TRUE(diamond.Object().ActiveSelf());
  engine.GetTime().timeScale = 1;
  StepFrames(engine, 10);
  EXPECT_FALSE(diamond.Object().ActiveSelf());
}

// The engine is declared first because the object's initializer uses it; members are initialized
// in declaration order.
struct CrownScene {
  Engine engine;
  SceneObject& object = engine.CreateObject("crown");
  Crown* crown = nullptr;

  CrownScene() {
    // The scope lasts to the end of the constructor, so the position, body, collider and crown are
    // all set up inside it, and the tests look at the crown only after it has closed.
    Engine::BuildScope scope(engine);
    object.GetTransform().SetPosition(Vec3(0, 5, 0));
    object.AddComponent<Body>().isKinematic = true;
    object.AddComponent<SphereCollider>().radius = 0.3f;
    crown = &object.AddComponent<Crown>();
  }
};

// The first half second shows that the kinematic body holds the crown exactly at y = 5. After
// activation the test asks only for a drop of more than half a unit in the next half second, so it
// does not depend on an exact falling distance.
TEST(CrownTest, FindsItsOwnBodyAndColliderAndFallsOnlyOnceActivated) {
  CrownScene scene;
  Crown& crown = *scene.crown;
  ASSERT_TRUE(crown.rb);
  ASSERT_TRUE(crown.myCollider);
  EXPECT_EQ(crown.rb.Get(), scene.object.GetComponent<Body>());
  EXPECT_EQ(crown.myCollider.Get(), scene.object.GetComponent<SphereCollider>());

  StepFrames(scene.engine, 30);
  EXPECT_EQ(scene.object.GetTransform().Position().y, 5.0f) << "worn crowns stay put";

  crown.AcivateRigidbody();
  EXPECT_FALSE(crown.rb->isKinematic);
  StepFrames(scene.engine, 30);
  EXPECT_LT(scene.object.GetTransform().Position().y, 4.5f);
}

// Hiding and showing must not touch the body's state in either direction: a crown still worn comes
// back kinematic, and one already loosened comes back loose. If Activate reset the body, a fallen
// crown would hang in the air when shown again.
TEST(CrownTest, ShowingAFallenCrownAgainLeavesItLoose) {
  CrownScene scene;
  Crown& crown = *scene.crown;
  crown.Deactive();
  EXPECT_FALSE(scene.object.ActiveSelf());
  crown.Activate();
  EXPECT_TRUE(scene.object.ActiveSelf());
  EXPECT_TRUE(crown.rb->isKinematic);

  crown.AcivateRigidbody();
  crown.Deactive();
  crown.Activate();
  EXPECT_TRUE(scene.object.ActiveSelf());
  EXPECT_FALSE(crown.rb->isKinematic);
}

// The toucher's object name is the input under test, while name is the label of the case. They are
// separate because a test name cannot hold the trailing space that one toucher has.
struct WallCase {
  std::string toucher;
  bool bursts;
  const char* name;
};

// GoogleTest finds this by argument lookup when it prints a parameter. The quotes make a trailing
// space in the toucher's name visible in a failure message.
void PrintTo(const WallCase& c, std::ostream* os) {
  *os << '"' << c.toucher << '"';
}

std::string WallCaseName(const ::testing::TestParamInfo<WallCase>& param) {
  return param.param.name;
}

class BrickWallTest : public ::testing::TestWithParam<WallCase> {};

// The wall's trigger is centred on the origin and reaches from y = -1 to 1, and the toucher's
// sphere of radius 0.4 sits at its centre, so the two overlap from the start. The cases differ
// only in the toucher's name, so that alone decides whether the bricks come loose.
TEST_P(BrickWallTest, BurstsOnlyForThePlayersOwnCollider) {
  Engine engine;
  SceneObject& wall = engine.CreateObject("wall");
  wall.SetTag("brick");
  std::vector<Body*> bodies;
  {
    Engine::BuildScope scope(engine);
    auto& trigger = wall.AddComponent<BoxCollider>();
    trigger.size = Vec3(4, 2, 1);
    trigger.isTrigger = true;
    Bricks& bricks = wall.AddComponent<Bricks>();
    for (int i = 0; i < 3; ++i) {
      // Bricks stand apart from the trigger, so only the toucher reaches it.
      SceneObject& brick = engine.CreateObject("brick" + std::to_string(i));
      // At y = 10 the bricks are well above the trigger, whose top is at y = 1.
      brick.GetTransform().SetPosition(Vec3(static_cast<float>(i), 10, 0));
      Body& body = brick.AddComponent<Body>();
      body.isKinematic = true;
      bodies.push_back(&body);
      bricks.brickss.emplace_back(body);
    }
  }
  SceneObject& toucher = engine.CreateObject(GetParam().toucher);
  toucher.AddComponent<SphereCollider>().radius = 0.4f;
  // A kinematic toucher stays where it was put, so gravity cannot carry it out of the trigger
  // before the contact is seen.
  toucher.AddComponent<Body>().isKinematic = true;

  StepFrames(engine, 3);  // at least one physics step with the two overlapping
  // Burst bricks are no longer kinematic; bricks of an untouched wall still are. Every brick is
  // checked, so a wall that loosens only some of them fails.
  for (Body* body : bodies)
    EXPECT_EQ(body->isKinematic, !GetParam().bursts) << body->Object().Name();
}

// The name must match exactly: a different first letter, a trailing space or the player's root
// object leaves the wall standing.
INSTANTIATE_TEST_SUITE_P(Touchers, BrickWallTest,
                         ::testing::Values(WallCase{"myCollider", true, "PlayersCollider"},
                                           WallCase{"Player", false, "PlayersRoot"},
                                           WallCase{"MyCollider", false, "OtherCase"},
                                           WallCase{"myCollider ", false, "TrailingSpace"}),
                         WallCaseName);

// Burst is called directly, without a contact. The second call guards against a toggle, which
// would freeze the bricks again.
TEST(BricksTest, BurstLoosensEveryBrickAndALooseBrickStaysLoose) {
  Engine engine;
  Bricks& bricks = engine.CreateObject("wall").AddComponent<Bricks>();
  for (int i = 0; i < 2; ++i) {
    Body& body = engine.CreateObject("brick").AddComponent<Body>();
    body.isKinematic = true;
    bricks.brickss.emplace_back(body);
  }
  bricks.Burst();
  bricks.Burst();
  for (const Ref<Body>& brick : bricks.brickss) EXPECT_FALSE(brick->isKinematic);
}

// The renderer sits two levels below the member, so the search must go deeper than direct
// children. The colour has to be read without giving the renderer a material of its own, or each
// crowd member would end up with a separate copy.
TEST(EnemyTest, TakesTheColourOfTheBodyBelowItAndLeavesTheSharedMaterialShared) {
  Engine engine;
  const MaterialRef pink =
      Material::Toon("Pink", Color(1, 0.4f, 0.7f, 1), Color(0.6f, 0.2f, 0.4f, 1));
  SceneObject& member = engine.CreateObject("member");
  member.SetTag("Enemy");
  SceneObject& model = engine.CreateObject("model", &member.GetTransform());
  SceneObject& body = engine.CreateObject("body", &model.GetTransform());
  auto& renderer = body.AddComponent<SkinnedRenderer>();
  renderer.SetSharedMaterial(pink);
  Enemy& enemy = member.AddComponent<Enemy>();

  EXPECT_EQ(enemy.skmr.Get(), &renderer);
  EXPECT_EQ(enemy.myColor, Color(1, 0.4f, 0.7f, 1));
  EXPECT_FALSE(renderer.HasOwnMaterial()) << "a crowd shares its colour materials";

  enemy.Deactivate();
  EXPECT_FALSE(member.ActiveSelf());
  // Only the member itself is switched off; the body goes inactive through its parent.
  EXPECT_FALSE(body.ActiveInHierarchy());
}

// The pieces that publish themselves: the last one created is the one others find.
template <class T>
class PublishedPieceTest : public ::testing::Test {};

using PublishedPieces = ::testing::Types<Bricks, Crown, Finish, Obstacle_D, WaterHandler>;
// The test below runs once for each listed type, each with its own static instance.
TYPED_TEST_SUITE(PublishedPieceTest, PublishedPieces);

TYPED_TEST(PublishedPieceTest, TheLastOneCreatedIsTheInstance) {
  Engine engine;
  engine.CreateObject("first").AddComponent<TypeParam>();
  auto& second = engine.CreateObject("second").AddComponent<TypeParam>();
  EXPECT_EQ(TypeParam::instance.Get(), &second);

  // A piece in an inactive part of the scene is not created, so it does not take over.
  SceneObject& hidden = engine.CreateObject("hidden");
  // The object is switched off before the component is added; in the other order the piece would
  // be created on an active object and would become the instance.
  hidden.SetActive(false);
  hidden.AddComponent<TypeParam>();
  EXPECT_EQ(TypeParam::instance.Get(), &second);
}

}  // namespace
}  // namespace thumparo
