/*
 * Ties a collider's enabled state to its place in the physics world and passes field changes on to
 * its slot there.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace thumparo {

Body* Collider::AttachedBody() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    Body* body = t->Object().GetComponent<Body>();
    // A disabled Body is passed over and the climb continues.
    if (body && body->IsActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::ShapeChanged() {
  // Outside the world there is no slot to tell.
  if (slot_) slot_->Look();
}

void Collider::OnEnable() {
  GetEngine().GetPhysics().AddCollider(*this);
}

void Collider::OnDisable() {
  GetEngine().GetPhysics().RemoveCollider(*this);
}

}  // namespace thumparo
