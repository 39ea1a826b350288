// The fight at the end of the track: the boss (scale and rates from the level file) with its
// animated model, its rag doll, its crown and its hit effects, and the multiplier ladder beyond
// it with the templates of its steps and end wall, its colours, the scene's wall and the sill
// that covers the ladder's start.
//
// Two small components stand in for what an animation and a physics set-up would do: the end of
// the boss's dying pose switches it to its rag doll (RagDoll_On), and a crown that starts to fall
// is let go of its wearer and tossed, so it drops to the floor instead of riding on the flying
// boss.
#include <string>

#include "content/level/level_parts.h"
#include "foundation/tags.h"
#include "level/boss.h"
#include "level/crown.h"
#include "level/point_cube.h"
#include "level/points_grade.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo {

namespace {

constexpr float kLadderBeyondBoss = 7;
constexpr float kStepWidth = 12;
constexpr float kStepLength = 9.6f;
constexpr float kStepDepth = 1.2f;
constexpr float kStepRise = 0.6f;  // how far a step's top stands above the floor

// Switches the boss to its rag doll when its dying pose has played to its end. The rag doll
// takes the body colour the boss drew.
class DyingPoseEnd : public Component {
 public:
  Ref<Boss> boss;
  Ref<Animator> animator;
  Ref<SkinnedRenderer> ragDollBody;

  void OnFrame() override {
    if (done || animator->CurrentPose() != Pose::Dead || animator->PoseFraction() < 1) return;
    done = true;
    ragDollBody->SetSharedMaterial(boss->skmr->Material());
    boss->RagDoll_On();
  }

 private:
  bool done = false;
};

// Lets a falling crown go of its wearer and throws it back and up, once.
class CrownToss : public Component {
 public:
  Ref<Body> body;
  Vec3 velocity{0, 0, 0};

  void OnPhysicsStep() override {
    if (tossed || body->isKinematic) return;
    tossed = true;
    GetTransform().SetParent(nullptr, true);
    body->SetVelocity(velocity);
  }

 private:
  bool tossed = false;
};

// A block whose top face lies at the origin: what stands on a step stands at its place.
MeshRef StepMesh() {
  static const MeshRef mesh = [] {
    Mesh block;
    block.name = "ladderStep";
    const Vec3 lo(-kStepWidth / 2, -kStepDepth, -kStepLength / 2);
    const Vec3 hi(kStepWidth / 2, 0, kStepLength / 2);
    for (int axis = 0; axis < 3; ++axis) {
      for (const float side : {-1.0f, 1.0f}) {
        Vec3 normal(0);
        normal[axis] = side;
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const auto first = static_cast<uint32_t>(block.positions.size());
        for (const auto& [a, b] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
          Vec3 corner;
          corner[axis] = side < 0 ? lo[axis] : hi[axis];
          corner[u] = a ? hi[u] : lo[u];
          corner[v] = b ? hi[v] : lo[v];
          block.positions.push_back(corner);
          block.normals.push_back(normal);
        }
        block.indices.insert(block.indices.end(),
                             {first, first + 1, first + 2, first, first + 2, first + 3});
      }
    }
    return MakeMesh(std::move(block));
  }();
  return mesh;
}

// The ladder's step: hidden when built, so its own set-up runs when the ladder shows.
ObjectTemplate StepTemplate() {
  return {[](Engine& engine) -> SceneObject& {
    SceneObject& step = engine.CreateObject("PointCube");
    step.SetActive(false);
    auto& block = step.AddComponent<MeshRenderer>(MeshKind::Custom);
    block.customMesh = StepMesh();
    block.SetSharedMaterial(PropMaterial("ladderStep", colors::kWhite));
    block.Material();  // the step's own colour, made with the ladder rather than when it shows
    auto& trigger = step.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vec3(kStepWidth, 5, kStepLength);
    trigger.center = Vec3(0, 2.5f, 0);
    // The label lies on the step, read from behind and above, where the end view looks from.
    SceneObject& label = engine.CreateObject("mulX", &step.GetTransform());
    label.GetTransform().SetLocalPosition(Vec3(0, 0.03f, -1.6f));
    label.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
    auto& text = label.AddComponent<TextLabel3D>();
    text.size = 2.4f;
    text.color = Color(1, 1, 1, 0.95f);
    step.AddComponent<PointCube>().mulX = text;
    return step;
  }};
}

SceneObject& AddWall(Engine& engine, const std::string& name, const MaterialRef& look) {
  SceneObject& wall = engine.CreateObject(name);
  SceneObject& block = engine.CreateObject("Block", &wall.GetTransform());
  block.GetTransform().SetLocalPosition(Vec3(0, 3, 0));
  block.GetTransform().SetLocalScale(Vec3(kStepWidth + 2, 6, 1));
  block.AddComponent<MeshRenderer>(MeshKind::Box).SetSharedMaterial(look);
  block.AddComponent<BoxCollider>();
  return wall;
}

ObjectTemplate WallTemplate(MaterialRef look) {
  return {[look](Engine& engine) -> SceneObject& { return AddWall(engine, "Wall", look); }};
}

void BuildBoss(LevelBuild& build) {
  const BossSettings& settings = build.level.boss;
  SceneObject& object = MakeObject(build, "Boss", nullptr, build.OnGround(0, build.BossZ()));
  object.SetTag(tags::kBoss);
  Transform& root = object.GetTransform();
  root.SetLocalScale(Vec3(settings.scale));
  root.SetEulerAngles(Vec3(0, 180, 0));  // facing the player
  object.AddComponent<Body>().isKinematic = true;
  // A trigger: the ladder's steps feel it pass, and a falling crown does not rest on it.
  auto& box = object.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(1.2f, 3.0f, 1.2f);
  box.center = Vec3(0, 1.5f, 0);
  auto& boss = object.AddComponent<Boss>();
  build.boss = boss;
  boss.mulRate = settings.mulRate;
  boss.damageRate = settings.damageRate;

  SceneObject& model = MakeObject(build, "BossModel", &root);
  model.GetTransform().SetLocalScale(Vec3(kFigureScale));
  model.AddComponent<SkinnedRenderer>().SetSharedMaterial(
      PropMaterial("boss", Color(0.25f, 0.45f, 1.0f, 1)));
  auto& animator = model.AddComponent<Animator>(AnimatorController::Boss());
  boss.boss = model;

  // The rag doll lies as the dying pose ends; it rides the boss's kinematic body to the ladder.
  SceneObject& ragDoll = MakeObject(build, "RagDoll", &root);
  boss.ragDollRB = ragDoll.AddComponent<Body>();
  SceneObject& limp = MakeObject(build, "RagDollModel", &ragDoll.GetTransform(),
                                 Vec3(0, 0.2f, -0.1f) * kFigureScale);
  limp.GetTransform().SetLocalScale(Vec3(kFigureScale));
  limp.GetTransform().SetLocalEulerAngles(Vec3(-88, 0, 0));
  auto& limpBody = limp.AddComponent<SkinnedRenderer>();
  ragDoll.SetActive(false);
  boss.ragDoll = ragDoll;

  auto& dying = model.AddComponent<DyingPoseEnd>();
  dying.boss = boss;
  dying.animator = animator;
  dying.ragDollBody = limpBody;

  const Ref<Crown> crown = AddCrown(build, root, 1.9f * kFigureScale + 0.05f);
  auto& toss = crown->Object().AddComponent<CrownToss>();
  toss.body = crown->Object().GetComponent<Body>();
  toss.velocity = Vec3(1.5f, 5, 7);  // up and away from the player

  // Hit effects on the boss's chest: its left, its right and the middle. It faces -z, so its
  // left is +x.
  const Color hit{1, 0.95f, 0.7f, 1};
  const struct {
    const char* name;
    Vec3 at;
    Ref<ParticleEffect>* field;
  } effects[] = {{"punchEffect_Left", {0.4f, 1.9f, 0.4f}, &boss.punchEffect_Left},
                 {"punchEffect_Right", {-0.4f, 1.9f, 0.4f}, &boss.punchEffect_Right},
                 {"punchEffect_Middle", {0, 1.4f, 0.5f}, &boss.punchEffect_Middle}};
  for (const auto& effect : effects) {
    *effect.field = AddEffect(build, root, effect.name, static_cast<int>(ParticleKind::Burst), hit,
                              1.2f, false);
    (*effect.field)->GetTransform().SetLocalPosition(effect.at);
  }
}

void BuildLadder(LevelBuild& build) {
  const float ladderZ = build.BossZ() + kLadderBeyondBoss;
  SceneObject& object =
      MakeObject(build, "PointsGrade", nullptr, build.OnGround(0, ladderZ, kStepRise));
  auto& ladder = object.AddComponent<PointsGrade>();
  ladder.pointCube = StepTemplate();
  const MaterialRef wallLook = PropMaterial("ladderWall", Color(0.55f, 0.35f, 0.85f, 1));
  ladder.wallTemplate = WallTemplate(wallLook);
  // Resting colours by place within each group of five, lit colours in turn.
  ladder.dummyColors = {Color(0.93f, 0.50f, 0.52f, 1), Color(0.96f, 0.70f, 0.42f, 1),
                        Color(0.95f, 0.88f, 0.45f, 1), Color(0.55f, 0.85f, 0.55f, 1),
                        Color(0.50f, 0.70f, 0.95f, 1)};
  ladder.allColors = {Color(1.0f, 0.84f, 0.0f, 1), Color(1.0f, 0.25f, 0.65f, 1),
                      Color(0.1f, 0.95f, 1.0f, 1)};

  // The scene's own wall closes the track behind the boss until the ladder's wall replaces it.
  SceneObject& wall = AddWall(build.engine, "SceneWall", wallLook);
  wall.GetTransform().SetPosition(build.OnGround(0, ladderZ - 2));
  ladder.wall = wall;

  // A golden sill between the boss and the first step, shown with the ladder.
  SceneObject& arch = MakeObject(build, "wallCover", nullptr,
                                 build.OnGround(0, ladderZ - kStepLength / 2 - 1.2f, kStepRise));
  AddShape(build, arch.GetTransform(), MeshKind::Box,
           PropMaterial("sill", Color(1.0f, 0.80f, 0.2f, 1)), Vec3(0, -kStepDepth / 2, 0),
           Vec3(kStepWidth, kStepDepth, 2.2f), "Sill");
  auto& banner = MakeObject(build, "Banner", &arch.GetTransform(), Vec3(0, 0.03f, 0))
                     .AddComponent<TextLabel3D>();
  banner.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
  banner.text = "BONUS";
  banner.size = 1.1f;
  banner.color = Color(0.45f, 0.2f, 0.55f, 1);
  arch.SetActive(false);
  ladder.wallCover = arch;
}

}  // namespace

void BuildFight(LevelBuild& build) {
  BuildBoss(build);
  BuildLadder(build);
}

}  // namespace thumparo
