// Inside the physics world: the colliders in it, their slots and the list of those to look at.
//
// Owns every ColliderSlot: those of the colliders in the world, in the order they entered (a
// leaving one's place goes to the last), and the spares of those that left, which the next ones to
// enter take (a tree switched off and on again allocates nothing; Bullet makes its own objects
// anew). Holds the change list: the colliders that moved, changed or wait for a rebuild since the
// last sync, each once, in no order; the sync takes them in the order they stand in the world.
//
// Invariants (Validate): the i-th slot stands at index i and its collider names it; a slot is
// listed exactly when it stands on the change list at its own place there; only slots in the world
// are listed; the pool and the change list keep room for every slot, so neither entering nor
// leaving nor listing allocates once the level has grown them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/slots.h"

namespace thumparo::physics_detail {

class ColliderRegistry {
 public:
  ColliderRegistry();
  ~ColliderRegistry();
  ColliderRegistry(const ColliderRegistry&) = delete;
  ColliderRegistry& operator=(const ColliderRegistry&) = delete;

  // A slot for `collider`, which must not be in the world: watching its transform, on the change
  // list, the collider's serial set on its first entry and its registration bumped.
  ColliderSlot& Enter(Collider& collider);
  // Off the change list, its transform no longer watched, back to the pool. Bullet's side is the
  // caller's to undo first.
  void Leave(ColliderSlot& slot);

  // Puts the slot on the change list for the next sync (once however often it is called).
  void Look(ColliderSlot& slot);
  // Calls `visit` with each listed slot, in the order they stand in the world, taking each off the
  // list first; `visit` may list any slot again (it is seen at the next sync), not take one out.
  template <class Visit>
  void TakeChanged(Visit visit);

  size_t Count() const { return slots_.size(); }
  const std::vector<std::unique_ptr<ColliderSlot>>& InWorld() const { return slots_; }

  // The first broken invariant, or "" when they all hold.
  std::string Validate() const;

 private:
  void SortLooking();

  std::vector<std::unique_ptr<ColliderSlot>> slots_;
  std::vector<std::unique_ptr<ColliderSlot>> spare_;
  std::vector<ColliderSlot*> changed_;
  std::vector<ColliderSlot*> looking_;  // the change list being worked through
  uint64_t nextSerial_ = 0;
};

template <class Visit>
void ColliderRegistry::TakeChanged(Visit visit) {
  SortLooking();
  for (ColliderSlot* slot : looking_) {
    slot->listed_ = false;
    visit(*slot);
  }
  looking_.clear();
}

}  // namespace thumparo::physics_detail
