/*
 * Sets up and recycles the records the physics world keeps for its colliders and bodies. A new
 * slot takes its owner's transform and, for a body, its current settings. Reuse brings a slot that
 * has left the world back to that starting state for another owner, so a new field whose default
 * matters must be reset there too. Both ways leave the slot marked for a rebuild, and no Bullet
 * object is made here.
 */
#include "platform/physics/slots.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/body.h"
#include "platform/physics/collider_registry.h"

namespace thumparo::physics_detail {

ColliderSlot::ColliderSlot(Collider& owner, ColliderRegistry& registry)
    : collider(&owner), transform(&owner.GetTransform()), registry_(&registry) {}
// Defined here, where Bullet's types are complete: the header only declares them, and a unique_ptr
// cannot delete an incomplete type.
ColliderSlot::~ColliderSlot() = default;

void ColliderSlot::Reuse(Collider& owner) {
  collider = &owner;
  transform = &owner.GetTransform();
  version = 0;
  dirty = true;
  listed_ = false;
  built = false;
  triggerSeen = false;
  centerSeen = Vec3(0, 0, 0);
  shapeSeen = ColliderShape{};
  scaleSeen = Vec3(1, 1, 1);
  index_ = 0;
  body = nullptr;
  lastError.clear();
  poseError = false;
  shape.reset();
  meshInterface.reset();
  vertexData.clear();
  indexData.clear();
  object.reset();
  childIndex = -1;
  group = 0;
  roomy = false;
  quietAt = 0;
}

void ColliderSlot::Look() {
  registry_->Look(*this);
}

BodySlot::BodySlot(Body& owner)
    : body(&owner),
      transform(&owner.GetTransform()),
      kinematic(owner.isKinematic),
      mass(owner.mass),
      useGravity(owner.useGravity) {
  // A kinematic brick binds its collider as its own object; once it bursts, as its compound's
  // child: room for both from the start.
  bound.reserve(2);
  children.reserve(2);
}
BodySlot::~BodySlot() = default;

BodySlot::BodySlot() {
  bound.reserve(4);
  children.reserve(4);
}

void BodySlot::Reuse(Body& owner) {
  body = &owner;
  transform = &owner.GetTransform();
  index_ = 0;
  kinematic = owner.isKinematic;
  mass = owner.mass;
  useGravity = owner.useGravity;
  bound.clear();
  children.clear();
  // The rigid body goes before the compound, because it may point at that shape.
  rigid.reset();
  compound.reset();
  rigidDirty = true;
  wasActive = false;
  version = 0;
  angularVelocity = Vec3(0, 0, 0);
  poseError = false;
  massError = false;
}

}  // namespace thumparo::physics_detail
