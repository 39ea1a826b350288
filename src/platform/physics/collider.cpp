#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"

namespace thumparo {

Body* Collider::AttachedBody() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    Body* body = t->Object().GetComponent<Body>();
    if (body && body->IsActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() {
  GetEngine().GetPhysics().AddCollider(*this);
}

void Collider::OnDisable() {
  GetEngine().GetPhysics().RemoveCollider(*this);
}

}  // namespace thumparo
