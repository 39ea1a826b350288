// Keeping Bullet in step with the scene: what moved and what changed, collider by collider (the
// bodies are in world_bodies.cpp, the waking of what sleeps near them in world_waking.cpp).
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

namespace {

// A kinematic body that has just entered the world has its contacts tested in the coming step
// like any other; unless it is moved, that one step is all it needs before it sleeps, rather than
// Bullet's two seconds of rest (it has no speed to lose). Every level's bricks and crowns would
// otherwise spend their first two seconds re-testing the triggers they stand in. A body rebuilt
// later (a runner that grew) keeps Bullet's own rest.
void RestAfterThisStep(btCollisionObject& object) {
  if (object.isKinematicObject()) object.setDeactivationTime(gDeactivationTime);
}

bool Resting(int group) {
  return group == kStatic || group == kStaticTrigger;
}

// A collider on a kinematic body, solid or trigger: a rigid body of its own, so it can sleep.
bool OnBody(int group) {
  return group == kKinematic || group == kBodyTrigger;
}

}  // namespace

void WorldState::Sync(bool applyMoves) {
  WakeAroundLeft();
  for (auto& body : bodies.InWorld()) SyncBody(*body, applyMoves);
  // Only what moved or changed, in the order the colliders stand in the world, as a look at
  // every one of them would go.
  colliders.TakeChanged([this](ColliderSlot& slot) {
    SyncCollider(slot);
    if (slot.dirty) slot.Look();  // its pose is not sound yet: again at the next sync
  });
  // The colliders without a body that left since the last sync, or in it, go before anything
  // walks the broadphase's trees for objects.
  resting->Sweep();
  AddEntering();
  for (BodySlot* body : bodies.Dynamic()) SyncBodyPose(*body);
}

void WorldState::SyncCollider(ColliderSlot& slot) {
  const Collider& collider = *slot.collider;
  if (!slot.dirty) {
    if (!(collider.Shape() == slot.shapeSeen) || collider.isTrigger != slot.triggerSeen ||
        collider.center != slot.centerSeen) {
      slot.dirty = true;
    } else if (slot.version != slot.transform->WorldVersion()) {
      if (glm::abs(slot.transform->LossyScale()) != slot.scaleSeen)
        slot.dirty = true;
      else
        Follow(slot);
    }
  }
  if (slot.dirty) Rebuild(slot);
}

void WorldState::Follow(ColliderSlot& slot) {
  slot.version = slot.transform->WorldVersion();
  btTransform pose;
  if (!ColliderPose(slot, pose)) return;
  if (slot.object && Resting(slot.group)) {
    FollowResting(slot, pose);
  } else if (slot.object) {
    btCollisionObject& object = *slot.object;
    object.setWorldTransform(pose);
    object.activate(true);
    world->updateSingleAabb(&object);
    NoteStopped(object);
  } else if (slot.body && slot.body->rigid && slot.childIndex >= 0) {
    btTransform bodyPose;
    if (!BodyPose(*slot.body, bodyPose)) return;
    // A lone collider where the body is moves only with it (SyncBodyPose).
    if (slot.body->compound)
      slot.body->compound->updateChildTransform(slot.childIndex, bodyPose.inverse() * pose);
    slot.body->rigid->activate(true);
    world->updateSingleAabb(slot.body->rigid.get());
    NoteStopped(*slot.body->rigid);
  }
}

void WorldState::FollowResting(ColliderSlot& slot, const btTransform& pose) {
  btCollisionObject& object = *slot.object;
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!slot.roomy) {
    slot.boxMin = FromBullet(proxy->m_aabbMin);
    slot.boxMax = FromBullet(proxy->m_aabbMax);
  }
  object.setWorldTransform(pose);
  // The box Bullet would give it, padded for contacts as its own update pads it.
  const btCollisionShape& shape = *object.getCollisionShape();
  btVector3 min;
  btVector3 max;
  shape.getAabb(pose, min, max);
  const btVector3 padding(gContactBreakingThreshold, gContactBreakingThreshold,
                          gContactBreakingThreshold);
  min -= padding;
  max += padding;
  btVector3 reachMin = ToBullet(slot.boxMin);
  btVector3 reachMax = ToBullet(slot.boxMax);
  reachMin.setMin(min);
  reachMax.setMax(max);
  slot.boxMin = FromBullet(min);
  slot.boxMax = FromBullet(max);
  // The broadphase keeps a box that holds the shape however it turns about its centre, with room
  // to move a little: a turning blade never leaves it, a sliding one now and then.
  const bool inside = slot.roomy && proxy->m_aabbMin.x() <= min.x() &&
                      proxy->m_aabbMin.y() <= min.y() && proxy->m_aabbMin.z() <= min.z() &&
                      proxy->m_aabbMax.x() >= max.x() && proxy->m_aabbMax.y() >= max.y() &&
                      proxy->m_aabbMax.z() >= max.z();
  if (!inside) {
    btVector3 centre;
    btScalar radius;
    shape.getBoundingSphere(centre, radius);
    const btVector3 middle = pose * centre;
    const btScalar room = radius * btScalar(1.25) + gContactBreakingThreshold;
    const btVector3 reach(room, room, room);
    btVector3 roomyMin = middle - reach;
    btVector3 roomyMax = middle + reach;
    roomyMin.setMin(min);
    roomyMax.setMax(max);
    broadphase->setAabb(proxy, roomyMin, roomyMax, dispatcher.get());
    slot.roomy = true;
    slot.quietAt = 0;
  } else if (slot.quietAt != sleeps) {
    // What it reaches lies within the roomy box: when nothing sleeps there, the moves that follow
    // have nothing to wake until something falls asleep somewhere.
    if (!AnyAsleepWithin(proxy->m_aabbMin, proxy->m_aabbMax)) slot.quietAt = sleeps;
  }
  if (slot.quietAt == sleeps) return;
  // Nothing wakes sleeping bodies for a collider that has no body of its own: wake those it
  // leaves or reaches.
  WakeAround(reachMin, reachMax);
}

void WorldState::Rebuild(ColliderSlot& slot) {
  Detach(slot);
  slot.dirty = false;
  const Collider& collider = *slot.collider;
  slot.shapeSeen = collider.Shape();
  slot.triggerSeen = collider.isTrigger;
  slot.centerSeen = collider.center;
  slot.scaleSeen = glm::abs(slot.transform->LossyScale());
  slot.version = slot.transform->WorldVersion();

  const bool built = slot.built;
  slot.built = true;
  Body* owner = collider.AttachedBody();
  BodySlot* body = owner ? owner->slot_ : nullptr;
  const bool inCompound = body && !body->kinematic && !slot.triggerSeen;
  if (!BuildShape(slot, inCompound)) return;
  if (inCompound) {
    DestroyRigid(*body);
    slot.body = body;
    body->bound.push_back(&slot);
    body->children.push_back(&slot);
    body->rigidDirty = true;
    return;
  }

  btTransform pose;
  if (!ColliderPose(slot, pose)) {
    slot.dirty = true;  // try again once the transform is sound
    return;
  }
  slot.body = body;
  if (body) body->bound.push_back(&slot);
  slot.group = !body ? (slot.triggerSeen ? kStaticTrigger : kStatic)
                     : (slot.triggerSeen ? kBodyTrigger : kKinematic);

  if (OnBody(slot.group)) {
    // A rigid body, so Bullet knows how fast it moves when it pushes dynamic bodies.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.get());
    info.m_startWorldTransform = pose;
    auto rigid = std::make_unique<btRigidBody>(info);
    int flags = (rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT;
    if (slot.triggerSeen) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);
    // Bullet puts it to sleep once it has rested, like a dynamic body, and keeps its contacts as
    // they were; being moved, or something resting entering or moving near it, wakes it (Follow,
    // WakeAround). A wall's bricks, or a boss waiting at the end of the track with its trigger on
    // the floor, cost nothing while they stand still.
    if (!built) RestAfterThisStep(*rigid);
    rigid->setUserPointer(&slot);
    rigid->setUserIndex(kColliderObject);
    slot.object = std::move(rigid);
    entering.push_back(&slot);
    return;
  }

  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(slot.shape.get());
  object->setWorldTransform(pose);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (slot.triggerSeen) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->forceActivationState(ISLAND_SLEEPING);
  object->setUserPointer(&slot);
  object->setUserIndex(kColliderObject);
  slot.object = std::move(object);
  entering.push_back(&slot);
}

void WorldState::AddEntering() {
  const size_t count = entering.size();
  if (count == 0) return;
  enteringBoxes.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const ColliderSlot& slot = *entering[i];
    if (OnBody(slot.group)) continue;
    const btCollisionObject& object = *slot.object;
    const btCollisionShape& shape = *object.getCollisionShape();
    btVector3 min;
    btVector3 max;
    shape.getAabb(object.getWorldTransform(), min, max);
    enteringBoxes[i] = {FromBullet(min), FromBullet(max), shape.getShapeType(), nullptr};
  }
  int bits = 0;
  while ((size_t{1} << bits) < count) ++bits;
  // Bit-reversed indices: each add lands between ones already in, never beside the last (and
  // Bullet's proxy ids follow that order, resting pieces included).
  for (size_t i = 0; i < (size_t{1} << bits); ++i) {
    size_t at = 0;
    for (int bit = 0; bit < bits; ++bit)
      if (i & (size_t{1} << bit)) at |= size_t{1} << (bits - 1 - bit);
    if (at >= count) continue;
    ColliderSlot& slot = *entering[at];
    if (OnBody(slot.group)) {
      world->addRigidBody(static_cast<btRigidBody*>(slot.object.get()), slot.group,
                          MaskOf(slot.group));
      continue;
    }
    // No pairs are looked for as a proxy is made (the broadphase defers that to the step), so
    // the objects learn their proxies afterwards, in the order they were made. A collider without
    // a body goes straight into the broadphase's tree of what stays put, as Bullet's own staging
    // would move it two steps after it came into the tree of what moves: a big level's start
    // would otherwise add every resting piece to a tree twice. Such pieces never pair with one
    // another (MaskOf), so no pair is lost by their not meeting in the moving tree.
    EnteringBox& box = enteringBoxes[at];
    if (Resting(slot.group)) {
      box.proxy = resting->Make(ToBullet(box.min), ToBullet(box.max), slot.object.get(), slot.group,
                                MaskOf(slot.group));
    } else {
      box.proxy = broadphase->createProxy(ToBullet(box.min), ToBullet(box.max), box.shapeType,
                                          slot.object.get(), slot.group, MaskOf(slot.group),
                                          dispatcher.get());
    }
  }
  resting->Plant();
  // Each resting piece wakes what sleeps where it now stands (only bodies sleep, and those that
  // entered with it are awake).
  for (size_t i = 0; i < count; ++i) {
    const ColliderSlot& slot = *entering[i];
    if (Resting(slot.group))
      WakeAround(enteringBoxes[i].proxy->m_aabbMin, enteringBoxes[i].proxy->m_aabbMax);
  }
  for (size_t i = 0; i < count; ++i)
    if (!OnBody(entering[i]->group))
      entering[i]->object->setBroadphaseHandle(enteringBoxes[i].proxy);
  entering.clear();
}

void WorldState::RemoveObject(btCollisionObject& object) {
  if (object.getInternalType() == btCollisionObject::CO_RIGID_BODY) {
    world->removeCollisionObject(&object);
    return;
  }
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    if (RestingTree::Holds(*proxy)) {
      resting->Leave(*proxy);  // its leaf goes at the next sweep, with the others that leave
    } else {
      broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
      broadphase->destroyProxy(proxy, dispatcher.get());
    }
    object.setBroadphaseHandle(nullptr);
  }
}

void WorldState::Detach(ColliderSlot& slot) {
  if (slot.object) {
    RemoveObject(*slot.object);
    slot.object.reset();
  }
  if (BodySlot* body = slot.body) {
    std::erase(body->bound, &slot);
    if (std::erase(body->children, &slot) > 0) {
      DestroyRigid(*body);
      body->rigidDirty = true;
    }
    slot.body = nullptr;
  }
  slot.childIndex = -1;
  slot.roomy = false;
}

}  // namespace thumparo::physics_detail
