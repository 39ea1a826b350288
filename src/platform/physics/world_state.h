// Inside the physics world; only the physics facility's own .cpp files include this. Bullet
// types appear here as forward declarations only.
//
// Every collider in the world has a ColliderSlot and every body a BodySlot. A static collider,
// a trigger and a solid collider of a kinematic body each have their own Bullet object; the
// solid colliders of a dynamic body are the children of its rigid body's compound shape. What
// a slot is built from is rebuilt lazily (at the next step or ray cast) whenever it changes;
// leaving the world is immediate. A slot watches its transform, and its collider's fields tell
// it when they are assigned: either puts it on the list the next sync looks at (`changed`), so
// colliders that stand still cost nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/resting_tree.h"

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

// What the user pointer of a Bullet object is, told by its user index.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodySlot;

struct ColliderSlot final : TransformWatcher {
  ColliderSlot(Collider& owner, WorldState& world);
  ~ColliderSlot();
  // Makes a slot that has left the world as good as new, for `owner`.
  void Reuse(Collider& owner);

  // Puts the slot on the world's list for the next sync.
  void Look();
  void TransformMoved() override { Look(); }

  Collider* collider;
  Transform* transform;
  WorldState* world;
  uint64_t version = 0;  // transform version the Bullet pose matches
  bool dirty = true;     // rebuild before the world is next used
  bool listed = false;   // on the world's `changed` list
  size_t listedAt = 0;   // where on it, so leaving the world takes it off in one step
  bool built = false;    // built once since it entered the world
  bool triggerSeen = false;
  Vec3 centerSeen{0, 0, 0};
  ColliderShape shapeSeen;  // what the shape was built from, with the scale below
  Vec3 scaleSeen{1, 1, 1};

  size_t index = 0;  // in WorldState::colliders
  BodySlot* body = nullptr;
  std::string lastError;   // the shape problem last reported, so it is told once
  bool poseError = false;  // a non-finite pose was reported

  // Declared in this order so each is destroyed before what it points into.
  std::vector<float> vertexData;
  std::vector<int> indexData;
  std::unique_ptr<btStridingMeshInterface> meshInterface;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object; null inside a compound
  int childIndex = -1;                        // inside the body's compound (0: the body's shape)
  int group = 0;
  // A collider without a body that code moves (a spinning blade) has a broadphase box wide
  // enough for its turns (`roomy`), so the broadphase hears of it only when it leaves that box;
  // `boxMin`/`boxMax` keep the box Bullet itself would give it, which wakes what it reaches.
  bool roomy = false;
  Vec3 boxMin{0, 0, 0};
  Vec3 boxMax{0, 0, 0};
  // While WorldState::sleeps equals this, no body sleeps within the roomy box: there is nothing
  // for its moves to wake (0: not known).
  uint64_t quietAt = 0;
};

struct BodySlot {
  BodySlot();  // a spare, for Reuse, with room for a few colliders
  explicit BodySlot(Body& owner);
  ~BodySlot();
  // Makes a slot that has left the world as good as new, for `owner`, keeping its lists' room.
  void Reuse(Body& owner);

  Body* body = nullptr;
  Transform* transform = nullptr;
  size_t index = 0;  // in WorldState::bodies
  bool kinematic = false;
  float mass = 0;
  bool useGravity = false;
  std::vector<ColliderSlot*> bound;     // every collider attached to this body
  std::vector<ColliderSlot*> children;  // dynamic: the compound's children, by child index
  // Null when the body is one collider on its own transform: its rigid body takes that shape.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;  // dynamic only
  bool rigidDirty = true;
  bool wasActive = false;
  uint64_t version = 0;  // transform version the rigid pose matches
  Vec3 angularVelocity{0, 0, 0};
  bool poseError = false;  // a non-finite pose was reported
  bool massError = false;  // a bad mass was reported
};

struct TriggerPair {
  uint64_t firstSerial;
  uint64_t secondSerial;
  Collider* first;
  Collider* second;

  bool operator<(const TriggerPair& other) const {
    return firstSerial != other.firstSerial ? firstSerial < other.firstSerial
                                            : secondSerial < other.secondSerial;
  }
  bool operator==(const TriggerPair& other) const {
    return firstSerial == other.firstSerial && secondSerial == other.secondSerial;
  }
};

struct TriggerEvent {
  Collider* first;
  Collider* second;
  uint32_t firstRegistration;
  uint32_t secondRegistration;
  TriggerPhase phase;
};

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

  // Keeping Bullet in step with the scene (world_sync.cpp).
  void Step(float seconds);
  void Sync(bool applyMoves);
  void SyncBody(BodySlot& slot, bool applyMoves);
  void SyncCollider(ColliderSlot& slot);
  void SyncBodyPose(BodySlot& slot);
  void Follow(ColliderSlot& slot);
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
  void ReleaseBound(BodySlot& slot);
  void BuildRigid(BodySlot& slot);
  void DestroyRigid(BodySlot& slot);
  void ApplyMass(BodySlot& slot);
  void ApplyGravity(BodySlot& slot);
  float ValidMass(BodySlot& slot);
  void WriteBack();
  const std::vector<BodySlot*>& DynamicBodies();
  void WakeAround(const btVector3& min, const btVector3& max);
  void WakeAround(const btCollisionObject& object);
  void WakeAround(const ColliderSlot& slot);
  bool AnyAsleepWithin(const btVector3& min, const btVector3& max);
  // After Bullet's own box update of a body we moved: it may have stopped simulating it.
  void NoteStopped(const btCollisionObject& object);
  void FollowResting(ColliderSlot& slot, const btTransform& pose);
  // False, with one error line per bad spell, when the transform holds no finite pose.
  bool ColliderPose(ColliderSlot& slot, btTransform& pose);
  bool BodyPose(BodySlot& slot, btTransform& pose);
  void ReportError(const Component& component, const std::string& problem);

  // Shapes (collision_shapes.cpp).
  bool BuildShape(ColliderSlot& slot, bool convexOnly);
  bool ContainsPoint(const ColliderSlot& slot, const btVector3& point) const;

  // Trigger contacts (trigger_contacts.cpp).
  static ColliderSlot* SlotOf(const btCollisionObject* object, int childIndex);
  void FindTriggerPairs();
  void ReadTriggerManifold(const btPersistentManifold& manifold);
  void ClearTriggerManifoldsOf(const std::vector<const btCollisionObject*>& objects);
  void DeliverTriggerEvents();
  void DeliverTo(const TriggerEvent& event, bool firstReceives);
  void ForgetPairsOf(const Collider& collider);

  // Ray casts (raycasts.cpp).
  bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, bool all,
               btVector3& from, btVector3& to);
  void ToHit(const RayHitRecord& record, const btVector3& from, const btVector3& to,
             RaycastHit& hit) const;

  Engine& engine;
  Vec3 gravity = PhysicsWorld::kDefaultGravity;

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

  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<std::unique_ptr<BodySlot>> spareBodies;
  // The dynamic ones among `bodies`, in their order there; made again after a body enters or
  // leaves or turns kinematic or dynamic (DynamicBodies).
  std::vector<BodySlot*> dynamicBodies;
  bool dynamicBodiesStale = true;
  // Slots of colliders that left the world, for the next ones that enter: a tree switched off and
  // on again costs the engine no allocation (Bullet makes its own objects anew).
  std::vector<std::unique_ptr<ColliderSlot>> spareColliders;
  // The colliders that moved, changed or wait for a rebuild since the last sync, in no order (the
  // sync sorts them), and the list the sync works through.
  std::vector<ColliderSlot*> changed;
  std::vector<ColliderSlot*> looking;
  std::vector<ColliderSlot*> releasing;  // a body's colliders while they leave it (ReleaseBound)
  uint64_t nextSerial = 0;

  std::vector<TriggerPair> pairs;    // overlapping after the last step, sorted
  std::vector<TriggerPair> found;    // this step's, being sorted
  std::vector<TriggerEvent> events;  // this step's, being delivered
  std::vector<TriggerEvent> stays;   // scratch while sorting events by phase
  std::vector<TriggerEvent> ends;
  std::vector<RayHitRecord> rayHits;
  std::vector<const btCollisionObject*> woken;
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
