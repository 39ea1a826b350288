/*
 * Shows, hides and drops the crown. Clearing isKinematic hands the body to physics, and nothing
 * here takes it back.
 */
#include "level/crown.h"

#include "platform/core/scene_object.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace thumparo {

void Crown::OnCreate() {
  instance = this;
  rb = GetComponent<Body>();
  myCollider = GetComponent<Collider>();
}

void Crown::AcivateRigidbody() {
  rb->isKinematic = false;
}

void Crown::Deactive() {
  Object().SetActive(false);
}

void Crown::Activate() {
  Object().SetActive(true);
}

}  // namespace thumparo
