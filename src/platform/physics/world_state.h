// Inside the physics world; only the physics facility's own .cpp files include this. Bullet
// types appear here as forward declarations only.
//
// The world keeps Bullet in step with the scene. Its state has owners: the colliders in the world
// with their pool and change list (ColliderRegistry), the bodies (BodyRegistry), the trigger pairs
// and their events (TriggerTracker) and the broadphase's tree of what stays put (RestingTree).
// What ties them together, and is checked by Validate beside each owner's own rules: a collider
// bound to a body stands in that body's list and the body is in the world; a collider's own Bullet
// object points back at its slot; nothing waits to enter Bullet between syncs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/body_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/resting_tree.h"
#include "platform/physics/slots.h"
#include "platform/physics/trigger_tracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btStridingMeshInterface;
class btTransform;
class btVector3;
struct btOverlapFilterCallback;
struct btBroadphaseProxy;

namespace thumparo::physics_detail {

// Broadphase groups: a pair is looked at only when each is in the other's mask (MaskOf).
enum Group : int {
  kStatic = 1 << 0,         // solid, no body
  kKinematic = 1 << 1,      // solid, on a kinematic body
  kDynamic = 1 << 2,        // a dynamic body's compound
  kStaticTrigger = 1 << 3,  // trigger, no body
  kBodyTrigger = 1 << 4,    // trigger on a body
  kRay = 1 << 5,
};
int MaskOf(int group);

struct RayHitRecord {
  ColliderSlot* slot;
  float fraction;
  Vec3 normal;
};

struct WorldState {
  explicit WorldState(Engine& owner);
  ~WorldState();

  // Registration (physics_world.cpp).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Body& body);
  void RemoveBody(Body& body);
  // Room in `woken` for every object in the world, so waking never allocates.
  void RoomForWaking();
  // Rebuilds the colliders on `object` and below it, active ones only.
  void RebuildBelow(const SceneObject& object);
  // The first broken rule of the world's state, or "" when every one holds (world_check.cpp).
  std::string Validate() const;

  // A step, and what a collider's pose and problems are (world_step.cpp).
  void Step(float seconds);
  // False, with one error line per bad spell, when the transform holds no finite pose.
  bool ColliderPose(ColliderSlot& slot, btTransform& pose);
  bool BodyPose(BodySlot& slot, btTransform& pose);
  void ReportError(const Component& component, const std::string& problem);

  // Keeping Bullet in step with the scene's colliders (world_sync.cpp).
  void Sync(bool applyMoves);
  void SyncCollider(ColliderSlot& slot);
  void Follow(ColliderSlot& slot);
  void FollowResting(ColliderSlot& slot, const btTransform& pose);
  void Rebuild(ColliderSlot& slot);
  // Puts the objects Rebuild made into Bullet (see `entering`).
  void AddEntering();
  // A collider without a body is known to the broadphase alone, not to Bullet's world: the
  // world's passes over its objects each step (boxes, islands, kinematic states) skip the track's
  // pieces, which never move on their own. Pairs, contacts and ray hits come from the broadphase
  // as before.
  // Takes an object out of Bullet, wherever it is.
  void RemoveObject(btCollisionObject& object);
  void Detach(ColliderSlot& slot);

  // Waking what sleeps near what moved (world_waking.cpp).
  void WakeAround(const btVector3& min, const btVector3& max);
  void WakeAround(const btCollisionObject& object);
  void WakeAround(const ColliderSlot& slot);
  // Wakes what sleeps where the resting pieces that left since the last sync stood. Nothing
  // reads a body's sleep between a removal and the next sync, so waking then is waking at once.
  void WakeAroundLeft();
  bool AnyAsleepWithin(const btVector3& min, const btVector3& max);
  // After Bullet's own box update of a body we moved: it may have stopped simulating it.
  void NoteStopped(const btCollisionObject& object);

  // The bodies (world_bodies.cpp).
  void SyncBody(BodySlot& slot, bool applyMoves);
  void SyncBodyPose(BodySlot& slot);
  void ReleaseBound(BodySlot& slot);
  void BuildRigid(BodySlot& slot);
  void DestroyRigid(BodySlot& slot);
  void ApplyMass(BodySlot& slot);
  void ApplyGravity(BodySlot& slot);
  float ValidMass(BodySlot& slot);
  void WriteBack();

  // Shapes (collision_shapes.cpp).
  bool BuildShape(ColliderSlot& slot, bool convexOnly);
  bool ContainsPoint(const ColliderSlot& slot, const btVector3& point) const;

  // Ray casts (raycasts.cpp).
  bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, bool all,
               btVector3& from, btVector3& to);
  void ToHit(const RayHitRecord& record, const btVector3& from, const btVector3& to,
             RaycastHit& hit) const;

  Engine& engine;
  Vec3 gravity = PhysicsWorld::kDefaultGravity;
  // Tests turn this on: every step ends with Validate, and a broken rule throws out of Step.
  bool validateEachStep = false;

  // Declared in this order so the world goes before what it uses.
  // Bumped when something may have fallen asleep (a step in which something did, or a body Bullet
  // stopped simulating); a body asleep never moves until woken.
  uint64_t sleeps = 1;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  // The broadphase's tree of colliders without a body; it goes before the broadphase.
  std::unique_ptr<RestingTree> resting;

  ColliderRegistry colliders;
  BodyRegistry bodies;
  TriggerTracker triggers;

  std::vector<ColliderSlot*> releasing;  // a body's colliders while they leave it (ReleaseBound)
  std::vector<RayHitRecord> rayHits;
  std::vector<const btCollisionObject*> woken;
  // While a scene load clears the world, what leaves wakes nothing one by one (most of what it
  // would wake leaves too); the boxes join into one, whose sleepers wake once at the end.
  bool clearing = false;
  bool clearedAny = false;
  Vec3 clearedMin{0, 0, 0};
  Vec3 clearedMax{0, 0, 0};
  // Colliders rebuilt in this sync, entering Bullet together at its end. Bullet's box tree does
  // not rebalance itself as it grows, and a level's pieces come in order along the track: added
  // in that order, the tree would grow into a chain and every add and query would walk it. So
  // the ones on bodies go in halving order (the middle one first, then the quarters, ...), and
  // the resting ones are planted as one balanced subtree (RestingTree), their proxy ids handed
  // out in that same order.
  std::vector<ColliderSlot*> entering;
  // Their boxes, read in the order they were made (near one another in memory) before the adds
  // in halving order, which would otherwise fetch each collider's object and shape from afar.
  struct EnteringBox {
    Vec3 min{0};
    Vec3 max{0};
    int shapeType = 0;
    btBroadphaseProxy* proxy = nullptr;
  };
  std::vector<EnteringBox> enteringBoxes;
};

// Conversions between engine and Bullet values.
btVector3 ToBullet(const Vec3& v);
Vec3 FromBullet(const btVector3& v);
btQuaternion ToBullet(const Quat& q);
Quat FromBullet(const btQuaternion& q);

}  // namespace thumparo::physics_detail
