// Spins its object about its own y axis at `speed` degrees per second (negative: the other way).
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Rotator : public Component {
 public:
  float speed = 0;

  void OnFrame() override;
};

}  // namespace thumparo
