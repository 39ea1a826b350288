/*
 * Builds a small level with the real level builder and checks the finished scene against what the
 * run's rules expect: components, references, tags, triggers, materials and places along the
 * track. TinyLevel describes the level as data, BuiltLevel loads it into an engine and steps it
 * through its set-up frames, and the fixtures repeat the checks for a normal and a special level.
 * Most tests inspect the scene as it stands after loading, while a few step more frames to burst a
 * wall or run the track. The last suite adds one piece at a time to a nearly empty level and
 * compares the objects gained with ObjectsOf, the loader's own count.
 */
#include "content/level/level_builder.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/assets.h"
#include "content/level/level_file.h"
#include "content/level/level_parts.h"
#include "level/boss.h"
#include "level/bricks.h"
#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "level/camera_follow.h"
#include "level/color_point.h"
#include "level/crown.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/finish.h"
#include "level/game_master.h"
#include "level/obstacles.h"
#include "level/player_animation_controller.h"
#include "level/player_collision.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/points_grade.h"
#include "level/simple_movement.h"
#include "level/water_handler.h"
#include "level_ui/in_game.h"
#include "level_ui/level_flow.h"
#include "level_ui/ui_manager.h"
#include "platform/physics/body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/image.h"

namespace thumparo {
namespace {

// Takes z before x so that the lists below read in track order and centred pieces need no x.
TrackPiece At(float z, PieceSettings settings, float x = 0) {
  return TrackPiece{x, z, std::move(settings)};
}

// The expected counts in the tests come from these pieces. The three crowds hold 2 + 1 + 1 = 4
// members, for example, and DiamondPiece{2} gives the two diamonds, so adding or removing a piece
// means updating the counts.
LevelData TinyLevel(bool special) {
  LevelData level;
  level.file = "tiny.json";
  // Two skies, with two fog colours and two water textures to match, give the level master a real
  // choice; the sky test therefore follows the index it picked instead of assuming one.
  level.environment.skies = {{Color(0.2f, 0.5f, 1, 1), colors::kWhite},
                             {Color(1, 0.5f, 0.2f, 1), colors::kWhite}};
  level.environment.fogColors = {Color(0.8f, 0.9f, 1, 1), Color(1, 0.9f, 0.8f, 1)};
  level.environment.waterTextures = {"lagoon", "dusk"};
  level.environment.rainbowSky = {Color(1, 0, 1, 1), Color(0, 1, 1, 1)};
  level.environment.rainbowFog = Color(1, 0.8f, 1, 1);
  level.environment.rainbowWater = "rainbow";
  level.isSpecialLevel = special;
  level.pieces = {
      At(-10, WaterPiece{}, 30),
      At(20, CrowdPiece{"Green", 2, CrowdLayout::Row, 2, 3}),
      At(22, CrowdPiece{"Pink", 1}, 5),
      At(24, CrowdPiece{"Yellow", 1}, -5),
      At(30, GatePiece{"Yellow"}),
      At(35, DiamondPiece{2}),
      At(40, WallPiece{}),
      At(45, LavaPiece{}),
      At(50, ButtonPiece{10, 15}, 4),
      At(70, SwingingPiece{}),
      At(75, SlidingPiece{}),
      At(80, SpinningPiece{}),
      At(85, RotatorPiece{90, 8, true}),
      At(88, RotatorPiece{90, 8, false}),
      At(90, CameraPiece{true}),
      At(95, CameraPiece{false}),
  };
  // Only the special level gets ramps and a step, so the floor test sees both a flat track and one
  // whose height changes.
  if (special) {
    level.pieces.push_back(At(100, RampPiece{10, 2}));
    level.pieces.push_back(At(112, StepPiece{0.5f, 4}));
    level.pieces.push_back(At(116, RampPiece{8, -2}));
  }
  // Added after the special pieces so that the list stays in order along z in both forms.
  level.pieces.push_back(At(130, StopPointPiece{}));
  level.pieces.push_back(At(140, FinishPiece{}));
  return level;
}

// The tiny level, loaded and through its first-frame set-ups.
struct BuiltLevel {
  // Loading builds the scene at once; the two frames let the components' first-frame set-ups run,
  // which the tests rely on for the references and states they read.
  explicit BuiltLevel(bool special) : level(TinyLevel(special)), engine(Options(level)) {
    EXPECT_TRUE(engine.LoadSceneNow("tiny"));
    Frames(2);
  }

  // Static and fed by its argument, so that ObjectsBuilt can make an engine for a level of its own
  // without a BuiltLevel.
  static EngineOptions Options(const LevelData& data) {
    EngineOptions options;
    options.settings = LoadSettings(SourceAssetsDir() / "settings.json");
    // The lambda keeps its own copy of the level, so changing the caller's data after this has no
    // effect on the scene that gets built. The scene's name must match the one given to
    // LoadSceneNow.
    options.scenes.push_back({"tiny", [data](Engine& e) { BuildLevelScene(e, data); }});
    return options;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  }

  std::vector<SceneObject*> Tagged(const std::string& tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : engine.AllObjects())
      if (object->CompareTag(tag)) found.push_back(object);
    return found;
  }

  template <class T>
  int Count() const {
    return static_cast<int>(engine.FindObjectsOfType<T>().size());
  }

  // Must stay declared before the engine: members are initialised in declaration order, and the
  // engine's options are made from this level.
  LevelData level;
  Engine engine;
};

// The parameter is true for a special level. GoogleTest makes a new fixture for each test, so each
// one gets a freshly built scene and may move or burst things freely.
class LevelBuilderTest : public ::testing::TestWithParam<bool> {
 protected:
  template <class T>
  int Count() const {
    return built.Count<T>();
  }
  std::vector<SceneObject*> Tagged(const std::string& tag) const { return built.Tagged(tag); }
  void Frames(int count) { built.Frames(count); }

  // Declared ahead of the two references below, which are bound to its members.
  BuiltLevel built{GetParam()};
  LevelData& level = built.level;
  Engine& engine = built.engine;
};

TEST_P(LevelBuilderTest, TheSceneHoldsOneOfEachComponentOfTheRun) {
  EXPECT_EQ(Count<GameMaster>(), 1);
  EXPECT_EQ(Count<PlayerManager>(), 1);
  EXPECT_EQ(Count<PlayerCollision>(), 1);
  EXPECT_EQ(Count<PlayerController>(), 1);
  EXPECT_EQ(Count<PlayerAnimationController>(), 1);
  // The only count here that depends on the kind of level: a special level has this component, a
  // normal one has none.
  EXPECT_EQ(Count<SimpleMovement>(), GetParam() ? 1 : 0);
  EXPECT_EQ(Count<Boss>(), 1);
  EXPECT_EQ(Count<Finish>(), 1);
  EXPECT_EQ(Count<PointsGrade>(), 1);
  EXPECT_EQ(Count<CameraFollow>(), 1);
  EXPECT_EQ(Count<UIManager>(), 1);
  EXPECT_EQ(Count<InGame>(), 1);
  EXPECT_EQ(Count<Game_Manager_ZOR>(), 1);
  EXPECT_EQ(Count<WaterHandler>(), 1);

  // Every reference the level master takes at start is there.
  const GameMaster& gm = *GameMaster::instance;
  EXPECT_TRUE(gm.boss && gm.finish && gm.savedData && gm.uiManager && gm.pointsGrade &&
              gm.cameraFollow && gm.playerManager && gm.gameEssentials);
  EXPECT_EQ(gm.waterHandler.size(), 1u);
  EXPECT_EQ(gm.skyboxs.size(), level.environment.skies.size());
  // Whichever sky was picked, the renderer must be showing that very material.
  EXPECT_EQ(engine.GetRender().SkyMaterial(), gm.skyboxs[static_cast<size_t>(gm.randomSkybox)]);
  // The run talks to this level's display, and the panel switcher hides the same one.
  EXPECT_EQ(LevelDisplay::instance.Get(), InGame::instance.Get());
  EXPECT_EQ(gm.uiManager.Get(), UIManager::instance.Get());
  EXPECT_EQ(UIManager::instance->inGame.Get(), InGame::instance.Get());
  const Image& meter = *InGame::instance->powerUpFill;
  // The child count is asserted first because the next check reaches for the third child, at index
  // 2.
  ASSERT_GE(meter.Object().Parent()->GetTransform().ChildCount(), 3);
  EXPECT_NE(meter.Object().Parent()->GetTransform().Child(2).Object().GetComponent<Image>(),
            nullptr);
  EXPECT_FALSE(InGame::instance->fightingPanel->ActiveSelf());

  const CameraFollow& follow = *CameraFollow::instance;
  EXPECT_EQ(follow.target.Get(), &PlayerManager::instance->Object());
  EXPECT_EQ(follow.cam1->ActiveSelf(), GetParam()) << "the first set-up runs special levels";
  EXPECT_FALSE(follow.cam2->ActiveSelf());
}

TEST_P(LevelBuilderTest, ThePlayerStartsPinkWithTheRulesParts) {
  const PlayerManager& player = *PlayerManager::instance;
  // The runner wears an instance of the pink material, not the shared one, so it is recognised by
  // the name with its suffix. Crowd members do share the materials and are compared by identity in
  // the crowd test.
  EXPECT_EQ(player.skmr->SharedMaterial()->Name(), player.pinkMat->Name() + " (Instance)");
  EXPECT_TRUE(ColorsMatch(player.myColor, player.pinkMat->Color()));
  for (const MaterialRef& body :
       {player.greenMat, player.pinkMat, player.yellowMat, player.raindowMat}) {
    // Asserted before the material is used, since the next line reads through the reference.
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->HasColor(kMainColor) && body->HasColor(kShadowColor)) << body->Name();
  }
  EXPECT_EQ(player.isSpecialLevel, GetParam());
  EXPECT_TRUE(player.crown && player.crown->rb && player.crown->rb->isKinematic);
  EXPECT_FALSE(player.crown->Object().ActiveSelf()) << "hidden until enough are collected";
  EXPECT_TRUE(player.pointsSpr && player.positivePoint && player.negativePoint);
  for (const auto* effect :
       {&player.greenEffect, &player.pinkEffect, &player.yellowEffec, &player.rightPunchEffect,
        &player.leftPunchEffect, &player.kickPunchEffect, &player.speedEffect, &player.lavaEffect})
    EXPECT_TRUE(*effect);

  // The contact trigger, named as the bricks know it.
  const SceneObject* trigger = engine.FindObject("myCollider");
  // The trigger is looked up by name across the scene, then required to be a direct child of the
  // runner, so a stray object with the same name would not pass.
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->Parent(), &player.Object());
  const auto* capsule = trigger->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_TRUE(capsule->isTrigger);
  EXPECT_TRUE(player.GetComponent<Body>()->isKinematic);
}

TEST_P(LevelBuilderTest, CrowdMembersWearTheColourOfThePlayersMaterialExactly) {
  const PlayerManager& player = *PlayerManager::instance;
  const auto members = engine.FindObjectsOfType<Enemy>();
  // The crowds of 2, 1 and 1 in the tiny level.
  ASSERT_EQ(members.size(), 4u);
  int matched = 0;
  for (const Enemy* member : members) {
    EXPECT_TRUE(member->Object().CompareTag("Enemy"));
    const MaterialRef& body = member->skmr->SharedMaterial();
    // The comparison is of the material references, so an equal-looking copy would not count. The
    // rainbow material is left out: no crowd member is expected to wear it.
    for (const MaterialRef& own : {player.greenMat, player.pinkMat, player.yellowMat})
      if (body == own) {
        ++matched;
        EXPECT_TRUE(ColorsMatch(member->myColor, own->Color()));
      }
  }
  EXPECT_EQ(matched, 4) << "every member shares one of the player's colour materials";
}

// One row of the tag table: how many objects must carry the tag, and a check run on each of them.
struct TaggedPieces {
  const char* tag;
  int count;
  std::function<bool(const SceneObject&)> fits;  // what each tagged object must carry
};

// GoogleTest finds this overload by argument lookup and prints the tag for a failing row instead
// of the struct's raw bytes.
void PrintTo(const TaggedPieces& row, std::ostream* out) {
  *out << row.tag;
}

// Asking for the base Collider accepts a trigger of whatever shape; an object with no collider
// gives false.
bool HasTrigger(const SceneObject& object) {
  const Collider* collider = object.GetComponent<Collider>();
  return collider && collider->isTrigger;
}

// Pairs the kind of level with a table row, so each tag is checked in both levels.
class TagsTest : public ::testing::TestWithParam<std::tuple<bool, TaggedPieces>> {
 protected:
  BuiltLevel built{std::get<0>(GetParam())};
};

// The counts hold for normal and special levels alike, since ramps and steps add none of these
// tags. Of the two RotatorPieces only one adds to the six obstacles.
const TaggedPieces kTaggedPieces[] = {
    {"Enemy", 4, [](const SceneObject& o) { return HasTrigger(o) && o.GetComponent<Enemy>(); }},
    {"ColorPoint", 1,
     [](const SceneObject& o) {
       return HasTrigger(o) && o.GetComponent<ColorPoint>()->myColor == "Yellow";
     }},
    {"Diamond", 2,
     [](const SceneObject& o) {
       // A gem turns by its renderer's speed, so a speed of zero would leave it still.
       return HasTrigger(o) && o.GetComponent<Diamond>() &&
              o.GetComponentInChildren<ParticleEffect>() &&
              o.GetComponentInChildren<MeshRenderer>()->turnSpeed != 0;
     }},
    {"brick", 1,
     [](const SceneObject& o) {
       // The tag sits on the wall, which is one trigger, while its bricks are separate bodies.
       // Until the burst each brick must be kinematic, or it would fall, and have a solid
       // collider. An empty wall is refused, as the loop would otherwise pass without checking a
       // brick.
       const Bricks* wall = o.GetComponent<Bricks>();
       if (!HasTrigger(o) || !wall || wall->brickss.empty()) return false;
       for (const Ref<Body>& brick : wall->brickss) {
         const Collider* box = brick->GetComponent<Collider>();
         if (!brick->isKinematic || !box || box->isTrigger) return false;
       }
       return true;
     }},
    {"Lava", 1, HasTrigger},
    {"Button", 1,
     [](const SceneObject& o) {
       const D_Button* button = o.GetComponent<D_Button>();
       return HasTrigger(o) && button && button->obstacle_d && !button->obstacle_d->otherCollider &&
              o.GetTransform().ChildCount() >= 2;
     }},
    // Two gate leaves with mesh colliders, a swinging bar, a slider, a spinner and a blade.
    {"Obstacles", 6, HasTrigger},
    {"Cam", 2, HasTrigger},
    {"StopPoint", 1, HasTrigger},
    {"Finish", 1, HasTrigger},
    {"Boss", 1, [](const SceneObject& o) { return o.GetComponent<Boss>() != nullptr; }},
};

TEST_P(TagsTest, EveryPieceCarriesTheTagItsContactRuleReadsAndWhatTheRuleNeeds) {
  const TaggedPieces& row = std::get<1>(GetParam());
  const auto objects = built.Tagged(row.tag);
  // The count is checked as well as the objects, because a tag found nowhere would make the loop
  // below pass with nothing tested.
  EXPECT_EQ(static_cast<int>(objects.size()), row.count);
  for (const SceneObject* object : objects) EXPECT_TRUE(row.fits(*object)) << object->Name();
}

INSTANTIATE_TEST_SUITE_P(Pieces, TagsTest,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::ValuesIn(kTaggedPieces)));

// A burst wall's bricks fly while the runner is near; once it has left them far behind they stop
// where they lie, loose still (the wall reads as burst), their bodies and colliders off.
TEST_P(LevelBuilderTest, BurstBricksStopOnceTheRunnerHasLeftThemBehind) {
  Bricks* wall = engine.FindObjectOfType<Bricks>();
  ASSERT_NE(wall, nullptr);
  ASSERT_FALSE(wall->brickss.empty());
  const float wallZ = wall->GetTransform().Position().z;
  // Called directly, so the test does not depend on the runner reaching the wall.
  wall->Burst();
  Frames(20);
  for (const Ref<Body>& brick : wall->brickss) {
    EXPECT_TRUE(brick->Enabled());
    EXPECT_GT(brick->GetTransform().Position().z, wallZ);  // thrown forward
  }

  Transform& runner = PlayerManager::instance->GetTransform();
  // Moves the runner along z only: its own z cancels out, leaving wallZ + 60. With the wall at 40
  // that puts it at 100, x and y unchanged.
  runner.SetPosition(runner.Position() + Vec3(0, 0, wallZ + 60 - runner.Position().z));
  Frames(2);
  std::vector<Vec3> lying;
  for (const Ref<Body>& brick : wall->brickss) {
    EXPECT_FALSE(brick->Enabled());
    // A stopped brick is not made kinematic again; being disabled is what holds it still.
    EXPECT_FALSE(brick->isKinematic);
    EXPECT_FALSE(brick->GetComponent<Collider>()->Enabled());
    lying.push_back(brick->GetTransform().Position());
  }
  // Half a second is long enough for a brick still simulated to fall or slide, so the positions
  // can be compared exactly.
  Frames(30);
  for (size_t i = 0; i < lying.size(); ++i)
    EXPECT_EQ(wall->brickss[i]->GetTransform().Position(), lying[i]);
}

TEST_P(LevelBuilderTest, GateLeavesAndCameraTriggersAreNamedAndShapedForTheirRules) {
  const D_Button& button = *engine.FindObjectOfType<D_Button>();
  const Obstacle_D& gate = *button.obstacle_d;
  for (const Ref<Transform>& leaf : {gate.ob1, gate.ob2}) {
    ASSERT_TRUE(leaf);
    EXPECT_TRUE(leaf->Object().CompareTag("Obstacles"));
    // The leaf's collider must be a mesh one in particular; a box trigger would satisfy the tag
    // table but not this.
    const auto* hull = leaf->Object().GetComponent<MeshCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_TRUE(hull->isTrigger);
  }
  EXPECT_TRUE(gate.oc1 && gate.oc2) << "taken from the leaves before the first frame";
  std::vector<std::string> names;
  for (const SceneObject* trigger : Tagged("Cam")) names.push_back(trigger->Name());
  // The names are compared in the order in which the engine lists the objects, one for each of the
  // two CameraPieces, at z 90 and 95.
  EXPECT_EQ(names, (std::vector<std::string>{"Cube_1", "Cube_2"}));
}

TEST_P(LevelBuilderTest, TheStopPointComesBeforeTheFinishAndTheFightBeyondIt) {
  // at() throws when nothing carries the tag, so a missing piece fails the test instead of reading
  // past an empty vector.
  const float stop = Tagged("StopPoint").at(0)->GetTransform().Position().z;
  const float finish = Tagged("Finish").at(0)->GetTransform().Position().z;
  const Finish& markers = *Finish::instance;
  const float spot = markers.lastEndPoint->GetTransform().Position().z;
  const Transform& boss = Boss::instance->GetTransform();
  EXPECT_LT(stop, finish);
  EXPECT_LT(finish, markers.firstEndPoint->GetTransform().Position().z);
  EXPECT_LT(finish + 3.3f, spot) << "the walk to the spot crosses the finish trigger";
  EXPECT_LT(spot, boss.Position().z);
  // A forward z below -0.99 allows about 8 degrees away from straight back along the track, enough
  // to absorb rounding in the rotation.
  EXPECT_LT(boss.Forward().z, -0.99f) << "the boss faces the player";
  EXPECT_FLOAT_EQ(boss.LocalScale().x, level.boss.scale);
}

TEST_P(LevelBuilderTest, TheFloorIsSolidUnderTheWholeTrack) {
  // The expected height comes from the level's data through the same profile type that describes
  // the ground, so the flat and the special track need no separate numbers.
  const GroundProfile ground(level);
  // Up to the fight spot (the boss stands beyond it).
  for (float z = -15; z < 145; z += 7.5f) {
    RaycastHit hit;
    // Each ray starts at height 30 and reaches down to -30, at x 0. From -15 in steps of 7.5 there
    // are 22 of them, the last at 142.5, just past the finish at 140. In the special level those
    // at 105, 112.5 and 120 fall among the ramps and the step.
    ASSERT_TRUE(engine.GetPhysics().Raycast(Vec3(0, 30, z), Vec3(0, -1, 0), 60, hit)) << z;
    EXPECT_FALSE(hit.collider->isTrigger);
    EXPECT_NEAR(hit.point.y, ground.HeightAt(z), 0.05f) << "at z " << z;
  }
}

TEST_P(LevelBuilderTest, ARunOverTheTrackRaisesNoSceneErrors) {
  InGame::instance->TapToStart();
  // Seven seconds at sixty frames each, 420 in all, counted from the tap that starts the run.
  Frames(60 * 7);
  for (const LogLine& line : engine.GetLog().Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  // The wall stands at z 40, so getting beyond it means the runner has met the crowds, the gate
  // and the diamonds. Without this, a runner that never moved would also leave a log free of
  // errors.
  EXPECT_GT(PlayerManager::instance->GetTransform().Position().z, 40) << "it ran into the track";
}

INSTANTIATE_TEST_SUITE_P(NormalAndSpecial, LevelBuilderTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Special" : "Normal"; });

// The loader refuses a level by the objects its pieces make: its count must be what the
// builder makes (at least, for the floor pieces), or a level could pass the limit unseen.
struct PieceObjects {
  const char* name;
  PieceSettings settings;
  bool floor = false;  // ramps and steps reshape the floor: the count is an upper bound
};

void PrintTo(const PieceObjects& piece, std::ostream* out) {
  *out << piece.name;
}

class PieceObjectsTest : public ::testing::TestWithParam<PieceObjects> {};

// Counts straight after the load, before any frame is stepped, so objects made later by play do
// not enter the comparison.
size_t ObjectsBuilt(const LevelData& level) {
  Engine engine(BuiltLevel::Options(level));
  EXPECT_TRUE(engine.LoadSceneNow("tiny"));
  return engine.AllObjects().size();
}

TEST_P(PieceObjectsTest, TheLoadersCountIsWhatTheBuilderMakes) {
  LevelData level = TinyLevel(true);
  // The environment is kept but the track is cut down to the stop point and the finish. Everything
  // the builder makes for any level is then in both counts and cancels out in the difference.
  level.pieces = {At(130, StopPointPiece{}), At(140, FinishPiece{})};
  const size_t without = ObjectsBuilt(level);
  const TrackPiece piece = At(30, GetParam().settings);
  // Goes in front because its z of 30 comes before the stop point's 130, keeping the list in track
  // order.
  level.pieces.insert(level.pieces.begin(), piece);
  const auto made = static_cast<int64_t>(ObjectsBuilt(level) - without);
  // A floor piece may make fewer objects than the loader counts but never more, since an
  // undercount is what would let a level slip past the limit.
  if (GetParam().floor)
    EXPECT_LE(made, ObjectsOf(piece));
  else
    EXPECT_EQ(made, ObjectsOf(piece));
}

// The stop point and finish have no rows because they belong to the level measured without the
// piece. A new kind of piece needs a row here, or its count goes unchecked.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceObjectsTest,
    ::testing::Values(
        PieceObjects{"Crowd", CrowdPiece{"Pink", 7, CrowdLayout::Block, 2, 3}},
        PieceObjects{"Gate", GatePiece{"Green"}}, PieceObjects{"Diamonds", DiamondPiece{5}},
        PieceObjects{"Wall", WallPiece{7, 4}}, PieceObjects{"Lava", LavaPiece{}},
        PieceObjects{"Button", ButtonPiece{}}, PieceObjects{"Swinging", SwingingPiece{}},
        PieceObjects{"Sliding", SlidingPiece{}}, PieceObjects{"Spinning", SpinningPiece{}},
        PieceObjects{"Rotator", RotatorPiece{}}, PieceObjects{"Water", WaterPiece{}},
        PieceObjects{"Camera", CameraPiece{false}}, PieceObjects{"Ramp", RampPiece{}, true},
        PieceObjects{"Step", StepPiece{}, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
