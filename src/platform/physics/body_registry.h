// Inside the physics world: the bodies in it and their slots.
//
// Owns every BodySlot: those of the bodies in the world, in the order they entered (a leaving
// one's place goes to the last), and a few spares for the bodies that first enter in a running
// level (a crown the runner puts on); a body that leaves gives its slot back while there is room.
// Keeps the dynamic bodies among them, in their order there, made again after a body enters or
// leaves or turns kinematic or dynamic.
//
// Invariants (Validate): the i-th slot stands at index i and its body names it; the dynamic list,
// once made, is the non-kinematic slots in order; a kinematic body has no rigid body and no
// compound children; a rigid body means its children know their places in it; the dynamic list
// keeps room for every body, so making it again never allocates in a running level.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace thumparo {
class Body;
}

namespace thumparo::physics_detail {

struct BodySlot;

class BodyRegistry {
 public:
  BodyRegistry();
  ~BodyRegistry();
  BodyRegistry(const BodyRegistry&) = delete;
  BodyRegistry& operator=(const BodyRegistry&) = delete;

  // A slot for `body`, which must not be in the world; the body names it.
  BodySlot& Enter(Body& body);
  // Back to the spares while there is room; Bullet's side and the body's own fields are the
  // caller's to undo first.
  void Leave(BodySlot& slot);
  // A body turned kinematic or dynamic: the dynamic list is made again when next asked for.
  void KindChanged() { dynamicStale_ = true; }

  const std::vector<BodySlot*>& Dynamic();
  size_t Count() const { return slots_.size(); }
  const std::vector<std::unique_ptr<BodySlot>>& InWorld() const { return slots_; }

  // The first broken invariant, or "" when they all hold.
  std::string Validate() const;

 private:
  std::vector<std::unique_ptr<BodySlot>> slots_;
  std::vector<std::unique_ptr<BodySlot>> spare_;
  std::vector<BodySlot*> dynamic_;
  bool dynamicStale_ = true;
};

}  // namespace thumparo::physics_detail
