/*
 * Turns gate leaves with tweens, in one of two modes that otherCollider selects on the first
 * frame: one leaf swinging without end, or two leaves waiting for D_Rotate().
 */
#include "level/button_gate.h"

#include "platform/core/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/tween/tween_runner.h"

namespace thumparo {

namespace {
constexpr float kSwingSeconds = 2.0f;
constexpr float kOpenSeconds = 0.7f;
const Vec3 kSwingEnd{0, 0, -90};
const Vec3 kLeftOpen{0, 0, 90};
const Vec3 kRightOpen{0, 0, -90};
}  // namespace

void Obstacle_D::OnCreate() {
  instance = this;
}

void Obstacle_D::OnFirstFrame() {
  if (otherCollider) {
    GetEngine()
        .GetTweens()
        .Rotate(*ob1, kSwingEnd, kSwingSeconds)
        .SetEase(Ease::Flash)
        .SetLoops(-1, LoopType::Yoyo);
    return;
  }
  // Looked up in the two-leaf mode alone, where both leaves must be set; D_Rotate() relies on
  // these colliders.
  oc1 = ob1->Object().GetComponent<MeshCollider>();
  oc2 = ob2->Object().GetComponent<MeshCollider>();
}

void Obstacle_D::D_Rotate() {
  TweenRunner& tweens = GetEngine().GetTweens();
  tweens.Rotate(*ob1, kLeftOpen, kOpenSeconds).SetEase(Ease::Flash);
  tweens.Rotate(*ob2, kRightOpen, kOpenSeconds).SetEase(Ease::Flash);
  // The player passes at once, while the leaves are still turning.
  oc1->SetEnabled(false);
  oc2->SetEnabled(false);
}

}  // namespace thumparo
