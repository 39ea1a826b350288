/*
 * Gathers pointer events into pending state, which BeginFrame turns into one frame's readings and
 * then clears.
 */
#include "platform/input/pointer_input.h"

namespace thumparo {

void PointerInput::Press(Vec2 pixels) {
  // A repeated press while already down keeps the first press position.
  if (!down_) {
    pressedPending_ = true;
    pendingPressPosition_ = pixels;
  }
  down_ = true;
  pendingPosition_ = pixels;
}

void PointerInput::MoveTo(Vec2 pixels) {
  pendingPosition_ = pixels;
}

void PointerInput::Release(Vec2 pixels) {
  // A release with no press before it only moves the pointer.
  if (down_) releasedPending_ = true;
  down_ = false;
  pendingPosition_ = pixels;
}

void PointerInput::BeginFrame() {
  pressedThisFrame_ = pressedPending_;
  releasedThisFrame_ = releasedPending_;
  held_ = down_ || pressedPending_;
  // After press, release and press again, down_ is true, so this is the latest position.
  position_ = pressedPending_ && !down_ ? pendingPressPosition_ : pendingPosition_;
  pressPosition_ = pressedPending_ ? pendingPressPosition_ : position_;
  pressedPending_ = false;
  releasedPending_ = false;
}

}  // namespace thumparo
