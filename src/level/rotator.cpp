/*
 * Multiplies a cached turn onto the local rotation from the right, so a tilted object still spins
 * about its tilted axis.
 */
#include "level/rotator.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace thumparo {

void Rotator::OnFrame() {
  const float degrees = speed * GetTime().frameTime;
  if (degrees != turnDegrees_) {
    turnDegrees_ = degrees;
    turn_ = QuatFromEuler(Vec3(0, degrees, 0));
  }
  Transform& transform = GetTransform();
  transform.SetLocalRotation(transform.LocalRotation() * turn_);
}

}  // namespace thumparo
