// A brick wall: its bricks are kinematic bodies until the wall bursts. The player's object
// named "myCollider" bursts it on contact (the contact rules also burst it by its tag).
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace thumparo {

class Body;

class Bricks final : public Component {
 public:
  static inline Ref<Bricks> instance;

  std::vector<Ref<Body>> brickss;

  void OnCreate() override;
  void OnTriggerBegin(Collider& other) override;
  // Every brick loose, in array order.
  void Burst();
};

}  // namespace thumparo
