// A floor button: pressed by the player, its cap (child index 1) sinks and turns red; the
// contact rules then open its obstacle_d.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class Obstacle_D;

class D_Button final : public Component {
 public:
  Ref<Obstacle_D> obstacle_d;

  void MoveDown();
  // The player has run over it (for the run report: a crash also switches a leaf's collider off).
  bool Pressed() const { return pressed; }

 private:
  bool pressed = false;
};

}  // namespace thumparo
