// Spins its object about its own y axis at `speed` degrees per second (negative: the other way).
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Rotator : public Component {
 public:
  float speed = 0;

  void OnFrame() override;

 private:
  // The last frame's turn, kept while the degrees per frame stay the same (every frame of a
  // steady run): a level's diamonds all spin, and the turn costs three sines to make.
  float turnDegrees_ = 0;
  Quat turn_{kIdentityRotation};
};

}  // namespace thumparo
