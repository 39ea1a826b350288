/*
 * Prepares one ladder step's material and label, and recolours that same material when the boss
 * touches the step.
 */
#include "level/point_cube.h"

#include "foundation/tags.h"
#include "level/boss.h"
#include "level/game_master.h"
#include "level/points_grade.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/render/text_label_3d.h"

namespace thumparo {

void PointCube::OnCreate() {
  meshRenderer = GetComponent<Renderer>();
  mat = meshRenderer->Material();
  mat->SetColor(myColor);
}

void PointCube::OnFirstFrame() {
  mulX->text = "X" + beforeDot + "." + afterDot;
}

void PointCube::OnTriggerBegin(Collider& other) {
  if (!other.Object().CompareTag(tags::kBoss)) return;
  mat->SetColor(changeColor);
  const GameMaster& gm = *GameMaster::instance;
  // The kick power is capped to the ladder: with 25 steps, a power of 40 picks the step of index
  // 24. Comparing pointers lets a single step switch the collider off.
  if (gm.pointsGrade->LandingStep(gm.kickPower) == this) gm.boss->myCollider->SetEnabled(false);
}

}  // namespace thumparo
