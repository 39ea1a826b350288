// A rigid body: makes the colliders on its object and below it (down to the next Body) move as
// one.
//
// A dynamic body (isKinematic false) falls under gravity, collides with every solid collider and
// writes its pose back to its transform after each physics step; it may fall asleep when it comes
// to rest. Moving its transform from code teleports it, keeping its velocity. A kinematic body
// goes where its transform goes and pushes dynamic bodies out of its way; at rest a while (or from
// its first step, when it enters the world at rest), it falls asleep too (costing nothing) and
// keeps the contacts it had, until it is moved or a collider enters or moves near it. The
// fields may change at any time; the world reads them at its next step. The centre of mass is
// the transform's origin. A mass that is not a positive number is an error line (1 is used).
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

namespace physics_detail {
class BodyRegistry;
struct BodySlot;
struct WorldState;
}  // namespace physics_detail

class Body final : public Component {
 public:
  bool isKinematic = false;
  float mass = 1;
  bool useGravity = true;

  // Moves the body to a world position in the next physics step (its rotation stays); the last
  // call before the step wins.
  void MovePosition(const Vec3& position) { pendingMove_ = position; }
  // World velocity in units per second; set values apply at the next step. Kinematic bodies
  // ignore it (they follow their transforms).
  Vec3 Velocity() const { return velocity_; }
  void SetVelocity(const Vec3& velocity);
  // True while a dynamic body rests and the simulation leaves it alone.
  bool IsSleeping() const { return sleeping_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::WorldState;
  friend class physics_detail::BodyRegistry;

  physics_detail::BodySlot* slot_ = nullptr;
  std::optional<Vec3> pendingMove_;
  Vec3 velocity_{0, 0, 0};
  bool velocitySet_ = false;
  bool sleeping_ = false;
};

}  // namespace thumparo
