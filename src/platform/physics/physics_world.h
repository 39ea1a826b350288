// The physics world: colliders, bodies, ray casts and trigger contacts (over Bullet, which no
// other part of the program sees).
//
// Colliders and bodies enter the world when enabled and leave it at once when disabled,
// deactivated or destroyed. The engine calls Step() once per physics step (0.02 s of game time),
// after the components' OnPhysicsStep hooks. A step:
//   1. applies MovePosition calls and brings Bullet up to date with what moved or changed since
//      the last step (Bullet hears only of what moved);
//   2. advances the simulation; dynamic bodies write their poses back to their transforms;
//   3. delivers trigger contacts through the engine's object room (DeliverTrigger): a pair is a
//      trigger and another collider, at least one of the two on a Body, not both on the same Body,
//      whose shapes really penetrate. A trigger never pairs with the colliders of a Body on its
//      own object or below it (a wall's trigger and its bricks), nor, when the trigger is on a
//      Body, with those of a Body below that Body's object (a runner's trigger and the crown it
//      carries); that is decided when the two first overlap, so a Body moved under or out of the
//      trigger's object while they overlap counts as it was until they part. Begin comes in the
//      first step of the overlap, stay in every later one, end in the step they separate. Each side
//      hears it with the other collider: on the collider's own object and, when its Body sits on
//      another object, on that object too. A step delivers its begins, then its stays, then its
//      ends, each group in the order the colliders first entered the world, so runs replay exactly.
//      A collider that leaves the world during delivery raises nothing more, on either side.
//
// Memory: once its lists have grown, a step allocates nothing; a collider entering the world takes
// the slot of one that left (Bullet builds its own objects for it anew, with its own allocator).
//
// Ray casts see solid colliders only, never triggers, and not a collider the ray starts inside;
// they see the scene as it is at the call (MovePosition still waits for the step).
// A zero or non-finite direction, or a non-finite origin, is an error line and hits nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace thumparo {

class Body;
class Collider;
class Engine;

namespace physics_detail {
struct WorldState;
}

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Ref<Collider> collider;
};

class PhysicsWorld {
 public:
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float seconds);

  // The nearest solid collider along the ray within maxDistance; false when there is none.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit);
  // Every solid collider along the ray, nearest first, one hit each; returns how many.
  int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                 std::vector<RaycastHit>& hits);

  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);

  // Checks the world's own bookkeeping (which collider and body stands where, the change list,
  // the trigger pairs, what Bullet holds for each): the first broken rule, or "" when all hold.
  // It walks everything: for tests, never a running game's frame.
  std::string Validate() const;
  // With this on, every step ends with Validate(), and a broken rule throws std::logic_error out
  // of Step. The physics tests turn it on.
  void ValidateEachStep(bool on);

  // A scene load destroys the old scene while one of these lives. Meanwhile what leaves wakes
  // nothing near it; at the end (an exception too), whatever stays and sleeps within the box of
  // all that left wakes once.
  class ClearingScope {
   public:
    explicit ClearingScope(PhysicsWorld& world) : world_(world) { world_.BeginClearing(); }
    ~ClearingScope() { world_.EndClearing(); }
    ClearingScope(const ClearingScope&) = delete;
    ClearingScope& operator=(const ClearingScope&) = delete;

   private:
    PhysicsWorld& world_;
  };

 private:
  friend class Body;
  friend class Collider;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Body& body);
  void RemoveBody(Body& body);
  void BeginClearing();
  void EndClearing();

  std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace thumparo
