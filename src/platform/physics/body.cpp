/*
 * Keeps a requested velocity with a flag marking it as set, and joins or leaves the physics world
 * with the component's enabled state.
 */
#include "platform/physics/body.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace thumparo {

void Body::SetVelocity(const Vec3& velocity) {
  velocity_ = velocity;
  velocitySet_ = true;
}

void Body::OnEnable() {
  GetEngine().GetPhysics().AddBody(*this);
}

void Body::OnDisable() {
  GetEngine().GetPhysics().RemoveBody(*this);
}

}  // namespace thumparo
