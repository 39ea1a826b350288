/*
 * Builds the fight half of the tiny level from bare engine objects and reads back what its 3D
 * labels show. One builder makes the boss with its children, the other the ladder with the
 * functions that make its steps and walls. The engine passed in holds what they create, and the
 * caller gets references to it. The two readers change nothing: they follow component references
 * and child objects to the text a player would see.
 */
#include "tiny_fight.h"

#include "level/boss.h"
#include "level/crown.h"
#include "level/fight_impact.h"
#include "level/point_cube.h"
#include "level/points_grade.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo::testing {

TinyBoss BuildTinyBoss(Engine& engine) {
  SceneObject& object = engine.CreateObject("Boss");
  object.SetTag("Boss");
  object.GetTransform().SetPosition(Vec3(0, 0, 110));
  object.GetTransform().SetLocalScale(Vec3(2, 2, 2));
  // Kinematic, so physics forces do not push the boss off its place at z = 110.
  object.AddComponent<Body>().isKinematic = true;
  auto& box = object.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = Vec3(1.2f, 3, 1.2f);
  box.center = Vec3(0, 1.5f, 0);
  auto& boss = object.AddComponent<Boss>();
  boss.mulRate = 1;
  boss.damageRate = 0.4f;
  SceneObject& model = engine.CreateObject("BossModel", &object.GetTransform());
  model.AddComponent<SkinnedRenderer>().SetSharedMaterial(
      Material::Toon("Boss", Color(0.2f, 0.4f, 1, 1), Color(0.1f, 0.2f, 0.5f, 1)));
  auto& animator = model.AddComponent<Animator>(AnimatorController::Boss());
  boss.boss = model;
  // The boss gets two handles to the rag doll, its body and its object. It starts hidden, so the
  // model is what stands there at first.
  SceneObject& ragDoll = engine.CreateObject("RagDoll", &object.GetTransform());
  boss.ragDollRB = ragDoll.AddComponent<Body>();
  ragDoll.SetActive(false);
  boss.ragDoll = ragDoll;
  SceneObject& crown = engine.CreateObject("BossCrown", &object.GetTransform());
  // A local offset below an object scaled by 2: 3.1 here is 6.2 above the boss's feet in the
  // world.
  crown.GetTransform().SetLocalPosition(Vec3(0, 3.1f, 0));
  crown.AddComponent<BoxCollider>().size = Vec3(0.6f, 0.3f, 0.6f);
  crown.AddComponent<Body>().isKinematic = true;
  // Pairs each object name with the boss field it fills. The first entry alone spells out
  // std::pair: the list's element type comes from it, and the plain braces after it convert to
  // that type.
  for (auto [name, field] : {std::pair{"punchEffect_Left", &boss.punchEffect_Left},
                             {"punchEffect_Right", &boss.punchEffect_Right},
                             {"punchEffect_Middle", &boss.punchEffect_Middle}})
    *field = engine.CreateObject(name, &object.GetTransform())
                 .AddComponent<ParticleEffect>(ParticleKind::Burst);
  return {boss, animator, crown.AddComponent<Crown>()};
}

Ref<PointsGrade> BuildTinyLadder(Engine& engine, int litColors, bool sceneWall) {
  SceneObject& object = engine.CreateObject("PointsGrade");
  object.GetTransform().SetPosition(Vec3(0, 0, 118));
  auto& ladder = object.AddComponent<PointsGrade>();
  // A function instead of a finished object, so a step exists once this is called. It captures
  // nothing and takes the engine as its argument.
  ladder.pointCube = {[](Engine& e) -> SceneObject& {
    SceneObject& step = e.CreateObject("PointCube");
    step.SetActive(false);
    step.AddComponent<MeshRenderer>(MeshKind::Box)
        .SetSharedMaterial(Material::Toon("Step", colors::kWhite, colors::kWhite));
    auto& trigger = step.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vec3(12, 5, 9.6f);
    // Half the height of 5, so the box starts at the step's own level and rises from there.
    trigger.center = Vec3(0, 2.5f, 0);
    auto& label = e.CreateObject("mulX", &step.GetTransform()).AddComponent<TextLabel3D>();
    step.AddComponent<PointCube>().mulX = label;
    return step;
  }};
  ladder.wallTemplate = {[](Engine& e) -> SceneObject& { return e.CreateObject("Wall"); }};
  for (int i = 0; i < 5; ++i)
    ladder.dummyColors.push_back(Color(0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1));
  // Green rises by 0.2 a colour: three lit colours get 0, 0.2 and 0.4, and a sixth would reach 1.
  // Zero leaves the list empty.
  for (int i = 0; i < litColors; ++i)
    ladder.allColors.push_back(Color(1, 0.2f * static_cast<float>(i), 0, 1));
  if (sceneWall) ladder.wall = &engine.CreateObject("SceneWall");
  ladder.wallCover = &engine.CreateObject("wallCover");
  ladder.wallCover->SetActive(false);
  return ladder;
}

// The step must have its label set, as the step function above does; there is no null check.
std::string StepLabel(const PointCube& step) {
  return step.mulX->text;
}

// Looks at direct children alone and keeps their order. Children without a label, or with a hidden
// or disabled one, are left out, so the result is empty when no number is on show.
std::vector<ShownNumber> ShownNumbers(const FightImpact& impact) {
  std::vector<ShownNumber> shown;
  for (const Transform* child : impact.GetTransform().Children()) {
    const TextLabel3D* label = child->Object().GetComponent<TextLabel3D>();
    if (label && label->IsActiveAndEnabled())
      shown.push_back({label->text, child->Position(), label->color.a});
  }
  return shown;
}

}  // namespace thumparo::testing
