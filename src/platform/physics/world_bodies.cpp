// Keeping Bullet in step with the scene's bodies: a dynamic body is one rigid compound of the
// colliders on and below it, rebuilt when they change; its mass and gravity follow the Body, and
// its pose is written back to the transform after each step.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

namespace {

constexpr float kFriction = 0.6f;
constexpr float kAngularDamping = 0.05f;

// Two NaNs count as equal here, so a body whose mass stays NaN doesn't go through ApplyMass again
// at every sync.
bool Same(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

void WorldState::SyncBody(BodySlot& slot, bool applyMoves) {
  Body& body = *slot.body;
  if (applyMoves && body.pendingMove_) {
    slot.transform->SetPosition(*body.pendingMove_);
    body.pendingMove_.reset();
  }
  if (body.isKinematic != slot.kinematic) {
    slot.kinematic = body.isKinematic;
    bodies.KindChanged();
    DestroyRigid(slot);
    ReleaseBound(slot);
    slot.rigidDirty = !slot.kinematic;
  }
  if (slot.rigid && (!Same(body.mass, slot.mass) || body.useGravity != slot.useGravity))
    ApplyMass(slot);
}

void WorldState::ReleaseBound(BodySlot& slot) {
  // Through a list of the world's own, whose room goes back to the body after: a wall's bricks
  // bursting into dynamic bodies bind their colliders again without allocating.
  releasing.clear();
  releasing.swap(slot.bound);
  slot.children.clear();
  for (ColliderSlot* collider : releasing) {
    if (collider->object) {
      RemoveObject(*collider->object);
      collider->object.reset();
    }
    collider->body = nullptr;
    collider->childIndex = -1;
    collider->dirty = true;
    collider->Look();
  }
  releasing.clear();
  if (slot.bound.empty()) releasing.swap(slot.bound);
}

// A bad mass is reported once until a good one clears the flag: 0 is reported, a following -2 is
// silent, and after 3 a NaN is reported again.
float WorldState::ValidMass(BodySlot& slot) {
  const float mass = slot.body->mass;
  if (std::isfinite(mass) && mass > 0) {
    slot.massError = false;
    return mass;
  }
  if (!slot.massError)
    ReportError(*slot.body,
                "mass " + std::to_string(mass) + " is not a positive number; 1 is used");
  slot.massError = true;
  return 1;
}

void WorldState::ApplyGravity(BodySlot& slot) {
  btRigidBody& rigid = *slot.rigid;
  if (slot.useGravity) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(ToBullet(gravity));
  } else {
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
}

void WorldState::ApplyMass(BodySlot& slot) {
  // Keeps the Body's raw value, not the substitute. For mass 0 Bullet gets 1 but 0 is stored, so
  // SyncBody's comparison finds no change next time.
  slot.mass = slot.body->mass;
  slot.useGravity = slot.body->useGravity;
  const float mass = ValidMass(slot);
  btVector3 inertia(0, 0, 0);
  slot.rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
  slot.rigid->setMassProps(mass, inertia);
  // setMassProps changes the local inertia; the world-space tensor has to be derived from it
  // again.
  slot.rigid->updateInertiaTensor();
  ApplyGravity(slot);
  slot.rigid->activate(true);
}

void WorldState::BuildRigid(BodySlot& slot) {
  btTransform pose;
  if (!BodyPose(slot, pose)) return;  // stays dirty until the transform is sound
  slot.rigidDirty = false;
  btCollisionShape* shape = nullptr;
  if (slot.children.size() == 1 && slot.children[0]->transform == slot.transform &&
      slot.children[0]->centerSeen == Vec3(0, 0, 0)) {
    // One collider where the body is (a brick, a crown): its own shape, without a compound
    // around it, which would cost every contact a search of its one child.
    ColliderSlot& child = *slot.children[0];
    child.childIndex = 0;
    child.version = child.transform->WorldVersion();
    shape = child.shape.get();
  } else {
    slot.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(slot.children.size()));
    // Child poses are in world space and the compound wants them relative to the body: unrotated,
    // a body at x = 10 and a collider at x = 12 give an offset of 2.
    const btTransform toBody = pose.inverse();
    for (size_t i = 0; i < slot.children.size(); ++i) {
      ColliderSlot& child = *slot.children[i];
      // ColliderPose leaves this untouched when it fails, so a collider without a finite pose sits
      // at the body's origin.
      btTransform childPose = pose;
      ColliderPose(child, childPose);
      child.childIndex = static_cast<int>(i);
      child.version = child.transform->WorldVersion();
      slot.compound->addChildShape(toBody * childPose, child.shape.get());
    }
    shape = slot.compound.get();
  }

  Body& body = *slot.body;
  slot.mass = body.mass;
  slot.useGravity = body.useGravity;
  const float mass = ValidMass(slot);
  btVector3 inertia(0, 0, 0);
  shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = pose;
  info.m_friction = kFriction;
  info.m_angularDamping = kAngularDamping;
  slot.rigid = std::make_unique<btRigidBody>(info);
  slot.rigid->setUserPointer(&slot);
  slot.rigid->setUserIndex(kBodyObject);
  world->addRigidBody(slot.rigid.get(), kDynamic, MaskOf(kDynamic));
  // Has to follow addRigidBody, which gives the body the world's gravity while the disabling flag
  // is not yet set.
  ApplyGravity(slot);
  // Both velocities outlive the old rigid body (DestroyRigid saves them), so a rebuild doesn't
  // stop a moving body.
  slot.rigid->setLinearVelocity(ToBullet(body.velocity_));
  slot.rigid->setAngularVelocity(ToBullet(slot.angularVelocity));
  body.velocitySet_ = false;
  body.sleeping_ = false;
  slot.version = slot.transform->WorldVersion();
  slot.wasActive = true;
}

// Leaves rigidDirty alone: a caller that wants the body built again sets it. The children stay
// listed for that build.
void WorldState::DestroyRigid(BodySlot& slot) {
  if (!slot.rigid) return;
  Body& body = *slot.body;
  // A velocity assigned by code and not yet applied wins over the simulated one.
  if (!body.velocitySet_) body.velocity_ = FromBullet(slot.rigid->getLinearVelocity());
  slot.angularVelocity = FromBullet(slot.rigid->getAngularVelocity());
  world->removeRigidBody(slot.rigid.get());
  // The rigid body holds a plain pointer to the compound, so it goes first.
  slot.rigid.reset();
  slot.compound.reset();
  for (ColliderSlot* child : slot.children) child->childIndex = -1;
}

void WorldState::SyncBodyPose(BodySlot& slot) {
  if (slot.kinematic) return;
  Body& body = *slot.body;
  if (slot.rigidDirty) {
    BuildRigid(slot);
  } else if (slot.rigid && slot.version != slot.transform->WorldVersion()) {
    // Moved by code: a teleport that keeps the velocity.
    slot.version = slot.transform->WorldVersion();
    btTransform pose;
    if (BodyPose(slot, pose)) {
      slot.rigid->setWorldTransform(pose);
      slot.rigid->setInterpolationWorldTransform(pose);
      slot.rigid->activate(true);
      world->updateSingleAabb(slot.rigid.get());
      NoteStopped(*slot.rigid);
    }
  }
  // Comes after the build or teleport. Without a rigid body the flag stays set, and the velocity
  // waits for BuildRigid.
  if (slot.rigid && body.velocitySet_) {
    slot.rigid->setLinearVelocity(ToBullet(body.velocity_));
    slot.rigid->activate(true);
    body.velocitySet_ = false;
  }
}

void WorldState::WriteBack() {
  for (BodySlot* dynamic : bodies.Dynamic()) {
    BodySlot& slot = *dynamic;
    if (!slot.rigid) continue;
    Body& body = *slot.body;
    const bool active = slot.rigid->isActive();
    // The step that puts a body to sleep still moved it.
    if (active || slot.wasActive) {
      const btTransform& pose = slot.rigid->getWorldTransform();
      slot.transform->SetPosition(FromBullet(pose.getOrigin()));
      slot.transform->SetRotation(FromBullet(pose.getRotation()));
      slot.version = slot.transform->WorldVersion();
      for (ColliderSlot* child : slot.children) child->version = child->transform->WorldVersion();
      if (!body.velocitySet_) body.velocity_ = FromBullet(slot.rigid->getLinearVelocity());
    }
    slot.wasActive = active;
    body.sleeping_ = !active;
  }
}

}  // namespace thumparo::physics_detail
