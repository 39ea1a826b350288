// Inside the physics world: the broadphase's tree of what stays put, the proxies of colliders
// without a body. Bullet adds and removes a leaf at a time, each a walk down or up the tree; a
// level's start puts thousands of pieces in at once and its end takes them all out, so here they
// go in as one balanced subtree built over their boxes, and out in one sweep when none stays.
//
// Order: Make hands out proxies (and Bullet's proxy ids) in the order it is called; Plant puts
// every proxy made since the last Plant into the tree. Leave takes a proxy out of the pairs and of
// every query at once (its leaf stays, with no object, until the sweep); Sweep must run before
// anything walks the tree for objects (a step, a ray cast). Only a proxy this tree made, still in
// the fixed stage, may Leave. Memory: Bullet's own allocator for proxies and nodes; the lists keep
// room for every proxy planted, so leaving never allocates.
#pragma once

#include <cstddef>
#include <vector>

class btCollisionObject;
class btDispatcher;
class btVector3;
struct btBroadphaseProxy;
struct btDbvtBroadphase;
struct btDbvtNode;
struct btDbvtProxy;

namespace thumparo::physics_detail {

class RestingTree {
 public:
  RestingTree(btDbvtBroadphase& broadphase, btDispatcher& dispatcher);
  ~RestingTree();
  RestingTree(const RestingTree&) = delete;
  RestingTree& operator=(const RestingTree&) = delete;

  btBroadphaseProxy* Make(const btVector3& min, const btVector3& max, btCollisionObject* object,
                          int group, int mask);
  void Plant();
  // True for a proxy in the tree of what stays put (a roomy mover may have left it for the
  // broadphase's other tree, where Bullet removes it as usual).
  static bool Holds(const btBroadphaseProxy& proxy);
  void Leave(btBroadphaseProxy& proxy);
  // The proxies that left since the last sweep, their boxes as they were.
  const std::vector<btDbvtProxy*>& Leaving() const { return leaving_; }
  void Sweep();

 private:
  struct Seed {
    float centre[3];
    btDbvtNode* leaf;
  };
  btDbvtNode* Grow(Seed* begin, Seed* end, btDbvtNode* parent);

  btDbvtBroadphase& broadphase_;
  btDispatcher& dispatcher_;
  std::vector<btDbvtProxy*> planting_;
  std::vector<btDbvtProxy*> leaving_;
  std::vector<Seed> seeds_;
};

}  // namespace thumparo::physics_detail
