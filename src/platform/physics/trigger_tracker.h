// Inside the physics world: which triggers touch which colliders, step by step, and the begin,
// stay and end each side hears.
//
// After each step, Read looks at Bullet's contact manifolds for the pairs with a trigger whose
// shapes really penetrate, compares them with the last step's and lines up the events: begins,
// then stays, then ends, each group in the order the colliders first entered the world. Deliver
// hands them to both sides through the engine's object room; a collider that leaves the world
// during delivery raises nothing more, on either side. A collider leaving the world is forgotten
// at once (Forget).
//
// Invariants (Validate): the pairs are sorted by the colliders' serials, each pair once, the
// lower serial first, and both colliders of each are in the world; no event waits outside
// Deliver. The lists keep the room they grew to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object_lifecycle.h"
#include "platform/physics/collider.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;

namespace thumparo {
class Engine;
}

namespace thumparo::physics_detail {

struct ColliderSlot;

// The slot behind a Bullet object and, inside a compound, its child; null when none.
ColliderSlot* SlotOf(const btCollisionObject* object, int childIndex);

class TriggerTracker {
 public:
  TriggerTracker();

  void Read(btCollisionDispatcher& dispatcher);
  void Deliver(Engine& engine);
  void Forget(const Collider& collider);
  // Sleeping objects keep their trigger points; these, just woken, are tested afresh.
  static void ClearManifoldsOf(btCollisionDispatcher& dispatcher,
                               const std::vector<const btCollisionObject*>& objects);

  // The first broken invariant, or "" when they all hold.
  std::string Validate() const;

 private:
  struct Pair {
    uint64_t firstSerial;
    uint64_t secondSerial;
    Collider* first;
    Collider* second;

    bool operator<(const Pair& other) const {
      return firstSerial != other.firstSerial ? firstSerial < other.firstSerial
                                              : secondSerial < other.secondSerial;
    }
    bool operator==(const Pair& other) const {
      return firstSerial == other.firstSerial && secondSerial == other.secondSerial;
    }
  };
  struct Event {
    Collider* first;
    Collider* second;
    uint32_t firstRegistration;
    uint32_t secondRegistration;
    TriggerPhase phase;
  };

  void ReadManifold(const btPersistentManifold& manifold);
  void DeliverTo(Engine& engine, const Event& event, bool firstReceives);

  std::vector<Pair> pairs_;    // overlapping after the last step, sorted
  std::vector<Pair> found_;    // this step's, being sorted
  std::vector<Event> events_;  // this step's, being delivered
  std::vector<Event> stays_;   // scratch while sorting events by phase
  std::vector<Event> ends_;
};

}  // namespace thumparo::physics_detail
