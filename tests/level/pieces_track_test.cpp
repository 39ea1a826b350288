// The track's moving parts: the button-opened gate, swinging and sliding obstacles, spinners and
// the scrolling water, each in a tiny scene built in code and stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "level/game_master.h"
#include "level/obstacles.h"
#include "level/rotator.h"
#include "level/water_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_runner.h"
#include "support/recorder.h"
#include "support/rotations.h"

namespace thumparo {
namespace {

using testing::DegreesBetween;
using testing::StepFrames;

// Rounds to the nearest whole frame, since a product such as seconds * 60 can land just under an
// integer and a plain cast would then drop a frame. Two seconds become 120 frames.
void StepSeconds(Engine& engine, double seconds) {
  StepFrames(engine, static_cast<int>(std::lround(seconds * 60)));
}

// A gate of two leaves under a turned parent, and the floor button that opens it.
struct GateScene {
  // The order of these members matters, because their initializers run from top to bottom: the
  // engine comes before everything built in it, the gate before its leaves, and the button before
  // its cap.
  Engine engine;
  SceneObject& gate = engine.CreateObject("gate");
  SceneObject& leftLeaf = Leaf("leftLeaf", -2);
  SceneObject& rightLeaf = Leaf("rightLeaf", 2);
  Obstacle_D& obstacle = gate.AddComponent<Obstacle_D>();
  SceneObject& button = engine.CreateObject("button");
  // The cap is built before D_Button is added, so the button already has both of its children when
  // the component arrives.
  SceneObject& cap = MakeCap();
  D_Button& press = button.AddComponent<D_Button>();
  const MaterialRef capAsset = Material::Toon("ButtonCap", Color(0, 1, 0, 1), Color(0, 0.5f, 0, 1));

  GateScene() {
    gate.GetTransform().SetPosition(Vec3(0, 0, 40));
    gate.GetTransform().SetEulerAngles(Vec3(0, 30, 0));  // the targets are world angles
    // The leaves are handed over after Obstacle_D has been added, so it cannot have their
    // colliders yet; it takes them in the first frame. A test that needs oc1 and oc2 must step
    // once before it opens the gate.
    obstacle.ob1 = &leftLeaf.GetTransform();
    obstacle.ob2 = &rightLeaf.GetTransform();
    press.obstacle_d = &obstacle;
    button.GetTransform().SetPosition(Vec3(0, 0.5f, 30));
    // The material is assigned here and not in MakeCap, because capAsset is the last member and is
    // still unconstructed while MakeCap runs.
    cap.GetComponent<MeshRenderer>()->SetSharedMaterial(capAsset);
  }

  SceneObject& Leaf(const std::string& name, float x) {
    SceneObject& leaf = engine.CreateObject(name, &gate.GetTransform());
    leaf.GetTransform().SetLocalPosition(Vec3(x, 1, 0));
    auto& collider = leaf.AddComponent<MeshCollider>();
    // Two triangles over four corners make a flat leaf 2 units wide and 2 high.
    collider.SetMesh({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 1, 2, 0, 2, 3});
    return leaf;
  }
  SceneObject& MakeCap() {
    // The base is made first, so the cap is the button's second child.
    engine.CreateObject("base", &button.GetTransform());
    SceneObject& top = engine.CreateObject("cap", &button.GetTransform());
    top.GetTransform().SetLocalPosition(Vec3(0, 0.1f, 0));
    top.AddComponent<MeshRenderer>();
    return top;
  }
  MeshCollider* LeafCollider(SceneObject& leaf) { return leaf.GetComponent<MeshCollider>(); }
  // What the player's contact with the button does.
  void Press() {
    press.MoveDown();
    press.obstacle_d->D_Rotate();
  }
};

// The colour is checked before any frame is stepped, so it must change within MoveDown. The cap
// travels 0.25 units in 0.25 s, and after 9 frames it is at 0.1 - 0.6 * 0.25 = -0.05, which an
// eased movement would miss.
TEST(FloorButtonTest, CapSinksLinearlyAndTurnsRedInItsOwnMaterial) {
  GateScene scene;
  scene.press.MoveDown();
  const MeshRenderer& renderer = *scene.cap.GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer.SharedMaterial()->Color(), colors::kRed);
  EXPECT_EQ(scene.capAsset->Color(), Color(0, 1, 0, 1)) << "other buttons share the asset";

  StepFrames(scene.engine, 9);  // 0.15 s of 0.25: three fifths of the way from 0.1 to -0.15
  EXPECT_NEAR(scene.cap.GetTransform().LocalPosition().y, -0.05f, 1e-4f);
  // Sixteen frames make 0.267 s, past the end of the movement. The exact comparison demands that
  // the tween finishes on its target and not merely near it.
  StepFrames(scene.engine, 7);
  EXPECT_EQ(scene.cap.GetTransform().LocalPosition().y, -0.15f);
  EXPECT_EQ(scene.cap.GetTransform().LocalPosition().x, 0.0f);
}

// A second press must lead to the same end state as one press: the cap goes to a fixed depth and
// does not sink by a further 0.25, and the leaves go to fixed angles and do not turn on from where
// they are.
TEST(FloorButtonTest, PressedTwiceTheCapStaysDownAndRedAndTheGateEndsOpen) {
  GateScene scene;
  // This first frame lets the gate take its leaves' colliders, which the press is then to switch
  // off.
  scene.engine.Step(1.0 / 60.0);
  scene.Press();
  StepFrames(scene.engine, 20);
  scene.Press();  // mid-way through the gate's turn
  // A full second leaves time for the second press to run its whole turn of 0.7 s, even if it
  // began again from the start.
  StepSeconds(scene.engine, 1.0);

  EXPECT_EQ(scene.cap.GetTransform().LocalPosition().y, -0.15f);
  EXPECT_EQ(scene.cap.GetComponent<MeshRenderer>()->SharedMaterial()->Color(), colors::kRed);
  EXPECT_LT(DegreesBetween(scene.leftLeaf.GetTransform().Rotation(), QuatFromEuler({0, 0, 90})),
            0.01f);
  EXPECT_LT(DegreesBetween(scene.rightLeaf.GetTransform().Rotation(), QuatFromEuler({0, 0, -90})),
            0.01f);
  EXPECT_FALSE(scene.LeafCollider(scene.leftLeaf)->Enabled());
  EXPECT_FALSE(scene.LeafCollider(scene.rightLeaf)->Enabled());
}

// The way is cleared and the leaves are turned on different schedules: the colliders leave the
// physics world within the D_Rotate call, while the rotation has not changed at all by then and
// takes the following 0.7 s.
TEST(GateTest, OpensItsCollidersAtOnceAndItsLeavesWithinSevenTenths) {
  GateScene scene;
  scene.engine.Step(1.0 / 60.0);  // the first frame takes the leaves' colliders
  ASSERT_EQ(scene.obstacle.oc1.Get(), scene.LeafCollider(scene.leftLeaf));
  ASSERT_EQ(scene.obstacle.oc2.Get(), scene.LeafCollider(scene.rightLeaf));
  StepFrames(scene.engine, 2);
  // Without this check the later tests for a collider outside the world would also pass for one
  // that had never entered it.
  ASSERT_TRUE(scene.obstacle.oc1->InWorld());
  const Quat closedLeft = scene.leftLeaf.GetTransform().Rotation();

  scene.obstacle.D_Rotate();
  EXPECT_FALSE(scene.obstacle.oc1->Enabled());
  EXPECT_FALSE(scene.obstacle.oc2->Enabled());
  EXPECT_FALSE(scene.obstacle.oc1->InWorld()) << "the player passes at once";
  EXPECT_FALSE(scene.obstacle.oc2->InWorld());
  EXPECT_EQ(scene.leftLeaf.GetTransform().Rotation(), closedLeft);

  StepFrames(scene.engine, 21);  // 0.35 s: still turning
  EXPECT_GT(DegreesBetween(scene.leftLeaf.GetTransform().Rotation(), closedLeft), 1.0f);
  // Together with the 21 frames before, this makes 43 frames or 0.717 s, just past the end of the
  // turn. The leaves must then stand at plain world angles, although their parent is turned by 30
  // degrees.
  StepFrames(scene.engine, 22);  // past 0.7 s
  EXPECT_LT(DegreesBetween(scene.leftLeaf.GetTransform().Rotation(), QuatFromEuler({0, 0, 90})),
            0.01f);
  EXPECT_LT(DegreesBetween(scene.rightLeaf.GetTransform().Rotation(), QuatFromEuler({0, 0, -90})),
            0.01f);
  StepSeconds(scene.engine, 2.0);  // and stays open
  EXPECT_LT(DegreesBetween(scene.leftLeaf.GetTransform().Rotation(), QuatFromEuler({0, 0, 90})),
            0.01f);
  EXPECT_FALSE(scene.obstacle.oc1->Enabled());
}

// With otherCollider set, the gate needs no press: its left leaf swings by itself, 2 s out and 2 s
// back. The checks at 2, 4 and 6 s therefore find it swung, back at the start and swung again, and
// the third one shows that it does not stop after one round.
TEST(GateTest, ASwingingLeafSwingsBackAndForthForEverAndTakesNoColliders) {
  GateScene scene;
  // This has to be set before the first step, since that is when a gate would otherwise take its
  // leaves' colliders.
  scene.obstacle.otherCollider = true;
  const Quat start = scene.leftLeaf.GetTransform().Rotation();
  const Quat swung = QuatFromEuler({0, 0, -90});
  const Quat otherLeaf = scene.rightLeaf.GetTransform().Rotation();

  StepSeconds(scene.engine, 2.0);
  EXPECT_FALSE(scene.obstacle.oc1);
  EXPECT_FALSE(scene.obstacle.oc2);
  // The leaf is sampled near a turning point while it keeps moving, so half a degree is allowed
  // here, against the 0.01 used for a gate that has come to rest.
  EXPECT_LT(DegreesBetween(scene.leftLeaf.GetTransform().Rotation(), swung), 0.5f);
  StepSeconds(scene.engine, 2.0);
  EXPECT_LT(DegreesBetween(scene.leftLeaf.GetTransform().Rotation(), start), 0.5f);
  StepSeconds(scene.engine, 2.0);
  EXPECT_LT(DegreesBetween(scene.leftLeaf.GetTransform().Rotation(), swung), 0.5f);
  EXPECT_EQ(scene.rightLeaf.GetTransform().Rotation(), otherLeaf);
  EXPECT_TRUE(scene.LeafCollider(scene.leftLeaf)->Enabled());
}

// One setting of an obstacle and where its part should be after 2 and 4 s. Two samples are needed
// to tell a slide that returns from one that stops, and a steady spin from a single turn.
struct ObstacleCase {
  const char* name;
  bool rotateNow;
  const char* dir;
  float yawAt2s;  // degrees about world y
  float xAt2s;
  float yawAt4s;
  float xAt4s;
};

void PrintTo(const ObstacleCase& c, std::ostream* os) {
  *os << c.name;
}

std::string ObstacleCaseName(const ::testing::TestParamInfo<ObstacleCase>& param) {
  return param.param.name;
}

class MovingObstacleTest : public ::testing::TestWithParam<ObstacleCase> {};

// The flag and the direction work only as a pair: rotateNow with "y" spins, and no rotateNow with
// "x" slides. Other pairs in the table must leave the part exactly as placed, with no error needed
// to pass.
TEST_P(MovingObstacleTest, MovesOnlyForItsKind) {
  const ObstacleCase& c = GetParam();
  Engine engine;
  SceneObject& root = engine.CreateObject("obstacle");
  SceneObject& part = engine.CreateObject("part", &root.GetTransform());
  part.GetTransform().SetPosition(Vec3(2, 1, 50));
  auto& obstacle = root.AddComponent<Obstacles>();
  // The part and its kind are set after the component is added but before the first step, so the
  // obstacle must read them no earlier than its first frame.
  obstacle.obj = &part.GetTransform();
  obstacle.rotateNow = c.rotateNow;
  obstacle.dir = c.dir;

  // The height and the distance along the track are checked each time as well, so a movement along
  // the wrong axis fails even if x and the yaw are right.
  const auto expectAt = [&](float yaw, float x) {
    const Transform& t = part.GetTransform();
    EXPECT_LT(DegreesBetween(t.Rotation(), QuatFromEuler({0, yaw, 0})), 0.5f) << "yaw " << yaw;
    EXPECT_NEAR(t.Position().x, x, 0.02f);
    EXPECT_FLOAT_EQ(t.Position().y, 1.0f);
    EXPECT_FLOAT_EQ(t.Position().z, 50.0f);
  };
  StepSeconds(engine, 2.0);
  expectAt(c.yawAt2s, c.xAt2s);
  StepSeconds(engine, 2.0);
  expectAt(c.yawAt4s, c.xAt4s);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovingObstacleTest,
                         ::testing::Values(
                             // Spinning: 12 degrees a second, turn upon turn.
                             ObstacleCase{"SpinsAboutY", true, "y", 24, 2, 48, 2},
                             // Sliding: to x = 8.5 in 2 s, back to the start in the next 2 s.
                             ObstacleCase{"SlidesAlongX", false, "x", 0, 8.5f, 0, 2},
                             ObstacleCase{"RotatingWithXStandsStill", true, "x", 0, 2, 0, 2},
                             ObstacleCase{"SlidingWithYStandsStill", false, "y", 0, 2, 0, 2},
                             ObstacleCase{"NoDirectionStandsStill", true, "", 0, 2, 0, 2},
                             ObstacleCase{"UpperCaseDirectionStandsStill", false, "X", 0, 2, 0, 2}),
                         ObstacleCaseName);

// The expected turn is not stored; the test works it out as speed times seconds, so -45 for 2 s
// means -90 degrees.
struct SpinCase {
  float speed;
  double seconds;
};

void PrintTo(const SpinCase& c, std::ostream* os) {
  *os << c.speed << " deg/s for " << c.seconds << " s";
}

class RotatorTest : public ::testing::TestWithParam<SpinCase> {};

// The spinner starts tilted so that its own up axis differs from the world's. The expected turn is
// multiplied on the right of the tilt, which applies it about the local axis; a turn about world y
// would give another rotation and would also move the up vector.
TEST_P(RotatorTest, TurnsAboutItsOwnUpAxisBySpeedTimesTime) {
  Engine engine;
  SceneObject& spinner = engine.CreateObject("spinner");
  const Quat tilted = QuatFromEuler({30, 0, 10});
  spinner.GetTransform().SetRotation(tilted);
  const Vec3 up = spinner.GetTransform().Up();
  spinner.AddComponent<Rotator>().speed = GetParam().speed;

  StepSeconds(engine, GetParam().seconds);
  const float turned = GetParam().speed * static_cast<float>(GetParam().seconds);
  EXPECT_LT(
      DegreesBetween(spinner.GetTransform().Rotation(), tilted * QuatFromEuler({0, turned, 0})),
      0.05f);
  const Vec3 upNow = spinner.GetTransform().Up();
  EXPECT_NEAR(glm::dot(upNow, up), 1.0f, 1e-5f) << "its own up axis does not move";
}

// Negative speeds cover the opposite direction, and speed 0 must leave the rotation as it was.
INSTANTIATE_TEST_SUITE_P(Speeds, RotatorTest,
                         ::testing::Values(SpinCase{90, 1.0}, SpinCase{-90, 1.0},
                                           SpinCase{-45, 2.0}, SpinCase{0, 1.0}));

// The turn of a frame follows its frame time and the speed of the moment, not the last frame's.
TEST(RotatorTest, FollowsChangesOfSpeedAndFrameTime) {
  Engine engine;
  SceneObject& spinner = engine.CreateObject("spinner");
  Rotator& rotator = spinner.AddComponent<Rotator>();
  rotator.speed = 60;
  float turned = 0;
  // Unequal frames tell a turn scaled by frame time from a fixed turn per frame. They add up to
  // 0.1 s, which at 60 degrees a second is 6 degrees.
  for (const double frame : {1.0 / 60, 1.0 / 30, 1.0 / 30, 1.0 / 60}) {
    engine.Step(frame);
    // The expected angle is summed from the engine's own frame time, the value a component sees,
    // and not from the number passed to Step.
    turned += rotator.speed * static_cast<float>(engine.GetTime().frameTime);
  }
  // Three frames at -120 give -6 degrees, which cancels the first part, so an error in either part
  // shows up as an angle left over.
  rotator.speed = -120;
  for (int i = 0; i < 3; ++i) {
    engine.Step(1.0 / 60);
    turned += rotator.speed * static_cast<float>(engine.GetTime().frameTime);
  }
  EXPECT_LT(DegreesBetween(spinner.GetTransform().Rotation(), QuatFromEuler({0, turned, 0})),
            0.05f);
}

// A water surface and the level master's texture lists; the master is present but asleep, so the
// test chooses the level's pick itself.
struct WaterScene {
  // The master is made before the water handler, so the handler never exists without a master to
  // ask for its texture list.
  Engine engine;
  GameMaster& gm = MakeMaster();
  SceneObject& surface = engine.CreateObject("water");
  MeshRenderer& renderer = surface.AddComponent<MeshRenderer>();
  WaterHandler& handler = surface.AddComponent<WaterHandler>();
  const MaterialRef waterAsset = std::make_shared<Material>("Water", ShaderKind::Water);

  WaterScene() {
    for (int i = 0; i < 3; ++i)
      gm.waterTextures.push_back(
          MakeSolidTexture("water" + std::to_string(i), Color(0, 0.2f * i, 1, 1)));
    // The asset is assigned in the constructor because waterAsset is declared last and does not
    // exist while the renderer is being made.
    renderer.SetSharedMaterial(waterAsset);
    handler.water = &renderer;
  }
  GameMaster& MakeMaster() {
    SceneObject& object = engine.CreateObject("GameMaster");
    // The object is switched off before the component is added, which keeps the master from being
    // created in the running scene. It therefore does not publish itself either, and instance is
    // set by hand below.
    object.SetActive(false);
    GameMaster& master = object.AddComponent<GameMaster>();
    GameMaster::instance = &master;
    return master;
  }
  // SharedMaterial gives the material in use at the moment, so once the handler has switched the
  // surface to its own material this reads that one and not waterAsset.
  Vec2 Scale() const { return renderer.SharedMaterial()->GetTextureScale(kMainTexture); }
};

TEST(WaterTest, TakesTheLevelsTextureAndTilesFinerByFiveThousandthsASecond) {
  WaterScene scene;
  // The pick must be in place before the first step, because the texture is taken in that frame.
  scene.gm.randomSkybox = 2;
  scene.engine.Step(1.0 / 60.0);
  EXPECT_EQ(scene.renderer.SharedMaterial()->MainTexture(), scene.gm.waterTextures[2]);
  EXPECT_EQ(scene.waterAsset->MainTexture(), nullptr) << "the shared asset stays as it was";

  StepFrames(scene.engine, 599);  // 10 s in all
  EXPECT_NEAR(scene.Scale().x, 1.05f, 1e-4f);
  EXPECT_NEAR(scene.Scale().y, 1.05f, 1e-4f);
  // tempVector holds the running scale, and the material must show exactly that value.
  EXPECT_EQ(scene.Scale(), scene.handler.tempVector);

  // The rainbow power-up swaps the texture; the tiling carries on from where it was.
  scene.renderer.Material()->SetMainTexture(scene.gm.waterTextures[0]);
  StepSeconds(scene.engine, 2.0);
  EXPECT_NEAR(scene.Scale().x, 1.06f, 1e-4f);
  EXPECT_EQ(scene.renderer.SharedMaterial()->MainTexture(), scene.gm.waterTextures[0]);

  // Sixty frames at time scale 0 would add 0.005 if the water followed real time, which is far
  // outside the tolerance.
  scene.engine.GetTime().timeScale = 0;  // paused water stands still
  StepSeconds(scene.engine, 1.0);
  EXPECT_NEAR(scene.Scale().x, 1.06f, 1e-4f);
  scene.engine.GetTime().timeScale = 1;
  StepFrames(scene.engine, 30);
  EXPECT_NEAR(scene.Scale().x, 1.0625f, 1e-4f);
}

// The list has three textures, so index 3 is the first one past its end. The handler must report
// it and leave the texture unset, without letting that stop the scrolling.
TEST(WaterTest, APickBeyondTheTextureListIsOneErrorLineAndTheWaterStillScrolls) {
  WaterScene scene;
  scene.gm.randomSkybox = 3;
  scene.engine.Step(1.0 / 60.0);
  int errors = 0;
  for (const auto& line : scene.engine.GetLog().Lines())
    if (line.level == LogLevel::Error) {
      ++errors;
      EXPECT_NE(line.text.find("WaterHandler"), std::string::npos) << line.text;
    }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(scene.renderer.SharedMaterial()->MainTexture(), nullptr);
  // Two seconds give 1.01. The frame stepped earlier can add no more than 0.005 / 60, about
  // 0.00008, which still fits the tolerance.
  StepSeconds(scene.engine, 2.0);
  EXPECT_NEAR(scene.Scale().x, 1.01f, 1e-4f);
}

}  // namespace
}  // namespace thumparo
