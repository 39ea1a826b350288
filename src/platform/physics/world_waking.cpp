// Waking what sleeps near what moved or left: only bodies sleep, and a body asleep never moves
// until woken.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

namespace {

// Calls `visit` with each sleeping body whose box in the broadphase meets [min, max], in the
// list's order, until it returns true; true when it did.
template <class Visit>
bool VisitAsleepWithin(btAlignedObjectArray<btRigidBody*>& bodies, const btVector3& min,
                       const btVector3& max, Visit visit) {
  const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody& body = *bodies[i];
    if (body.isActive()) continue;
    const auto* proxy = static_cast<const btDbvtProxy*>(body.getBroadphaseHandle());
    if (proxy && Intersect(proxy->leaf->volume, bounds) && visit(body)) return true;
  }
  return false;
}

}  // namespace

void WorldState::NoteStopped(const btCollisionObject& object) {
  if (!object.isActive()) ++sleeps;
}

bool WorldState::AnyAsleepWithin(const btVector3& min, const btVector3& max) {
  // As WakeAround finds them, without waking them.
  return VisitAsleepWithin(world->getNonStaticRigidBodies(), min, max,
                           [](btRigidBody&) { return true; });
}

void WorldState::WakeAround(const btVector3& min, const btVector3& max) {
  if (clearing) {
    clearedMin = clearedAny ? glm::min(clearedMin, FromBullet(min)) : FromBullet(min);
    clearedMax = clearedAny ? glm::max(clearedMax, FromBullet(max)) : FromBullet(max);
    clearedAny = true;
    return;
  }
  woken.clear();
  // Only bodies sleep. While they are few they are looked at directly, rather than through the
  // broadphase's trees, which hold every static piece of the track as well (a search of them
  // costs about as much as a look at 50 bodies); a body counts where the broadphase has it (its
  // box there, which may be padded), as a search of the trees finds it.
  constexpr int kFewBodies = 48;
  btAlignedObjectArray<btRigidBody*>& bodies = world->getNonStaticRigidBodies();
  if (bodies.size() <= kFewBodies) {
    VisitAsleepWithin(bodies, min, max, [this](btRigidBody& body) {
      body.activate(true);
      woken.push_back(&body);
      return false;
    });
  } else {
    struct Waker : btBroadphaseAabbCallback {
      explicit Waker(std::vector<const btCollisionObject*>& list) : woken(list) {}
      bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object && !object->isStaticObject() && !object->isActive()) {
          object->activate(true);
          woken.push_back(object);
        }
        return true;
      }
      std::vector<const btCollisionObject*>& woken;
    } waker(woken);
    broadphase->aabbTest(min, max, waker);
  }
  // Their trigger points were kept while they slept; they are tested afresh now.
  if (!woken.empty()) TriggerTracker::ClearManifoldsOf(*dispatcher, woken);
}

void WorldState::WakeAroundLeft() {
  if (world->getNonStaticRigidBodies().size() == 0) return;  // no body, nothing asleep
  for (const btDbvtProxy* proxy : resting->Leaving())
    WakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
}

void WorldState::WakeAround(const ColliderSlot& slot) {
  if (slot.roomy)
    WakeAround(ToBullet(slot.boxMin), ToBullet(slot.boxMax));
  else if (slot.object)
    WakeAround(*slot.object);
}

void WorldState::WakeAround(const btCollisionObject& object) {
  if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle())
    WakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
}

}  // namespace thumparo::physics_detail
