// Inside the physics world: what it keeps for each collider and body in it. Bullet types appear
// here as forward declarations only.
//
// A static collider, a trigger and a solid collider of a kinematic body each have their own Bullet
// object; the solid colliders of a dynamic body are the children of its rigid body's compound
// shape. What a slot is built from is rebuilt lazily (at the next step or ray cast) whenever it
// changes; leaving the world is immediate. A slot watches its transform, and its collider's fields
// tell it when they are assigned: either puts it on its registry's change list, so colliders that
// stand still cost nothing. Where a slot stands in its registry is the registry's to say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btStridingMeshInterface;

namespace thumparo {
class Body;
}

namespace thumparo::physics_detail {

class BodyRegistry;
class ColliderRegistry;
struct BodySlot;

// What the user pointer of a Bullet object is, told by its user index.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderSlot final : TransformWatcher {
  ColliderSlot(Collider& owner, ColliderRegistry& registry);
  ~ColliderSlot();
  // Makes a slot that has left the world as good as new, for `owner`.
  void Reuse(Collider& owner);

  // Puts the slot on its registry's change list for the next sync.
  void Look();
  void TransformMoved() override { Look(); }

  // Where it stands among the colliders in the world.
  size_t Index() const { return index_; }
  bool Listed() const { return listed_; }

  Collider* collider;
  Transform* transform;
  uint64_t version = 0;  // transform version the Bullet pose matches
  bool dirty = true;     // rebuild before the world is next used
  bool built = false;    // built once since it entered the world
  bool triggerSeen = false;
  Vec3 centerSeen{0, 0, 0};
  ColliderShape shapeSeen;  // what the shape was built from, with the scale below
  Vec3 scaleSeen{1, 1, 1};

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

 private:
  friend class ColliderRegistry;

  ColliderRegistry* registry_;
  size_t index_ = 0;     // in the registry's colliders in the world
  bool listed_ = false;  // on the registry's change list
  size_t listedAt_ = 0;  // where on it, so leaving the world takes it off in one step
};

struct BodySlot {
  BodySlot();  // a spare, for Reuse, with room for a few colliders
  explicit BodySlot(Body& owner);
  ~BodySlot();
  // Makes a slot that has left the world as good as new, for `owner`, keeping its lists' room.
  void Reuse(Body& owner);

  size_t Index() const { return index_; }

  Body* body = nullptr;
  Transform* transform = nullptr;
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

 private:
  friend class BodyRegistry;

  size_t index_ = 0;  // in the registry's bodies in the world
};

}  // namespace thumparo::physics_detail
