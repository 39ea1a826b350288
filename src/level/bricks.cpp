/*
 * Frees a wall's kinematic bricks to physics when an object named myCollider touches it; bursting
 * again finds them already loose.
 */
#include "level/bricks.h"

#include "platform/core/scene_object.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace thumparo {

void Bricks::OnCreate() {
  instance = this;
}

void Bricks::OnTriggerBegin(Collider& other) {
  if (other.Object().Name() == "myCollider") Burst();
}

void Bricks::Burst() {
  for (const Ref<Body>& brick : brickss) brick->isKinematic = false;
}

}  // namespace thumparo
