// The arrow keys steer the runner during a run, as a finger's drag does: while Left or Right is
// held, the engine's pointer is held low on the screen and slid at a steady rate of screen widths
// per second of real time (both held cancel out), so the steering is the drag's whatever the
// controller makes of a drag. Only during a run: the controller moving the runner, time running,
// and no widget under the held point (it would take the press). Anywhere else the arrows do
// nothing; the key's hold lets go as soon as the keys do or the run stops (a pause, the end of
// the track), and a pointer held already (a finger) is left to itself.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class KeySteering : public Component {
 public:
  // Screen widths per second the held pointer slides.
  static constexpr float kSteerRate = 0.6f;
  // Where the pointer is held: low on the screen, as a thumb steers.
  static constexpr float kHeldHeight = 0.3f;

  void OnFrame() override;
  void OnDisable() override;

 private:
  void LetGo();

  bool holding_ = false;
  Vec2 point_{0, 0};  // the held pointer, engine screen pixels
};

}  // namespace thumparo
