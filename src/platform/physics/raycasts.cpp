// Ray casts against the solid colliders.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

namespace {

// Rays longer than this are cut here: Bullet needs a finite end.
constexpr float kLongestRay = 1e6f;

// For the nearest hit, each accepted hit lowers m_closestHitFraction, so Bullet skips what lies
// farther and one record remains. For all hits the fraction stays at 1 and every crossing is
// appended, to be sorted by CastRay.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const WorldState& state, const btVector3& from, const btVector3& to, bool all,
               std::vector<RayHitRecord>& hits)
      : state_(state), from_(from), to_(to), all_(all), hits_(hits) {
    m_collisionFilterGroup = kRay;
    m_collisionFilterMask = kStatic | kKinematic | kDynamic;
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // Boxes are met exactly, here, and left out of Bullet's own test: its convex cast loses its way
  // along a box hundreds of units long (a special level's floor) and misses it from just above.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    // needsCollision is const in Bullet, yet a box hit must be recorded; the cast is allowed
    // because CastRay makes the collector a non-const local.
    const_cast<RayCollector*>(this)->HitBox(*object);
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    // Inside a compound, the shape info carries the child's index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = SlotOf(result.m_collisionObject, child);
    // A collider the ray starts in is ignored; handing back the unchanged fraction lets the search
    // go on as if it were not there.
    if (!slot || state_.ContainsPoint(*slot, from_)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (all_) {
      hits_.push_back({slot, result.m_hitFraction, FromBullet(normal)});
      return m_closestHitFraction;
    }
    hits_.clear();
    hits_.push_back({slot, result.m_hitFraction, FromBullet(normal)});
    m_collisionObject = result.m_collisionObject;
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

 private:
  // Works in the box's own space, where a fraction of the ray means the same as in the world. With
  // half sizes of 0.5 and a ray along x from -2 to 8, along is 10, near is 0.15 and far 0.25, so
  // the box is entered at 0.15 with normal (-1, 0, 0).
  void HitBox(const btCollisionObject& object) {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 from = object.getWorldTransform().invXform(from_);
    const btVector3 along = object.getWorldTransform().invXform(to_) - from;
    // The slabs of the three axes: the ray enters the box when it has entered all three.
    btScalar enter = 0;
    btScalar leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // The ray runs parallel to this pair of faces, so there is nothing to divide by: outside
      // them it misses, between them this axis sets no limit.
      if (std::abs(along[i]) < 1e-12f) {
        if (std::abs(from[i]) > half[i]) return;
        continue;
      }
      btScalar near = (-half[i] - from[i]) / along[i];
      btScalar far = (half[i] - from[i]) / along[i];
      if (near > far) std::swap(near, far);
      // As enter begins at 0, only a face ahead of the start sets the axis; it stays -1 when the
      // ray starts inside.
      if (near > enter) {
        enter = near;
        axis = i;
      }
      leave = std::min(leave, far);
      if (enter > leave) return;
    }
    if (axis < 0 || enter > m_closestHitFraction) return;  // starts inside, or a nearer hit
    btVector3 normal(0, 0, 0);
    normal[axis] = along[axis] > 0 ? -1 : 1;
    // Without shape info addSingleResult takes the child as -1, and the false below makes it turn
    // this box-space normal into world space.
    btCollisionWorld::LocalRayResult result(&object, nullptr, normal, enter);
    addSingleResult(result, false);
  }

  const WorldState& state_;
  btVector3 from_;
  btVector3 to_;
  bool all_;
  std::vector<RayHitRecord>& hits_;
};

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Leaves the hits in rayHits, which is emptied first. Bad input, a zero distance and a miss all
// return false, but only bad input is logged; from and to are set only when a ray is really cast.
bool WorldState::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, bool all,
                         btVector3& from, btVector3& to) {
  rayHits.clear();
  const char* problem = nullptr;
  if (!Finite(origin))
    problem = "Raycast: the origin is not a finite point";
  else if (!Finite(direction) || glm::dot(direction, direction) == 0)
    problem = "Raycast: the direction is zero or not finite";
  else if (std::isnan(maxDistance) || maxDistance < 0)
    problem = "Raycast: the distance is negative or not a number";
  if (problem) {
    engine.GetLog().Error(problem);
    return false;
  }
  if (maxDistance == 0) return false;
  Sync(false);  // see what moved since the last step; MovePosition still waits for the step
  const float length = std::min(maxDistance, kLongestRay);
  from = ToBullet(origin);
  to = ToBullet(origin + glm::normalize(direction) * length);
  RayCollector collector(*this, from, to, all, rayHits);
  world->rayTest(from, to, collector);
  if (all) {
    // Nearest first; a collider crossed more than once (a mesh) keeps its nearest crossing.
    std::sort(rayHits.begin(), rayHits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
      // Equal fractions fall back to the collider's serial, so ties do not depend on the order
      // Bullet reported them in.
      return a.fraction != b.fraction ? a.fraction < b.fraction
                                      : a.slot->collider->serial_ < b.slot->collider->serial_;
    });
    auto seen = [this](size_t end, const ColliderSlot* slot) {
      return std::any_of(rayHits.begin(), rayHits.begin() + static_cast<std::ptrdiff_t>(end),
                         [slot](const RayHitRecord& r) { return r.slot == slot; });
    };
    size_t kept = 0;
    // Compacts in place, as kept never passes i: hits on slots A, B, A end as A, B, the first A
    // being the nearer.
    for (size_t i = 0; i < rayHits.size(); ++i)
      if (!seen(kept, rayHits[i].slot)) rayHits[kept++] = rayHits[i];
    rayHits.resize(kept);
  }
  return !rayHits.empty();
}

// The ends must be the ones CastRay gave for this record: a fraction of 0.25 on a ray 20 long is a
// distance of 5.
void WorldState::ToHit(const RayHitRecord& record, const btVector3& from, const btVector3& to,
                       RaycastHit& hit) const {
  hit.point = FromBullet(from.lerp(to, record.fraction));
  // A zero normal is passed on as it is, since normalising it would divide by zero.
  hit.normal =
      glm::dot(record.normal, record.normal) > 0 ? glm::normalize(record.normal) : record.normal;
  hit.distance = record.fraction * (to - from).length();
  hit.collider = record.slot->collider;
}

}  // namespace thumparo::physics_detail

namespace thumparo {

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit) {
  btVector3 from;
  btVector3 to;
  if (!state_->CastRay(origin, direction, maxDistance, false, from, to)) return false;
  // In this mode the collector keeps a single record, so the front one is the nearest; on a miss
  // the caller's hit is left untouched.
  state_->ToHit(state_->rayHits.front(), from, to, hit);
  return true;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits) {
  // Emptied before the cast, so a result of 0 comes with an empty list.
  hits.clear();
  btVector3 from;
  btVector3 to;
  if (!state_->CastRay(origin, direction, maxDistance, true, from, to)) return 0;
  for (const auto& record : state_->rayHits) {
    hits.emplace_back();
    state_->ToHit(record, from, to, hits.back());
  }
  return static_cast<int>(hits.size());
}

}  // namespace thumparo
