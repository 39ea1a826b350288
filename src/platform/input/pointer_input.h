// The pointer (one finger, or the mouse) as the game reads it.
//
// Feeders (the desktop front end, the bot, a script) report presses, moves and releases between
// frames; BeginFrame() (called by the engine at the start of each Step) latches them, so the
// state stays the same through a frame. Positions are in screen pixels with the origin at the
// bottom-left corner. A press and release between two frames reads as pressed, held and
// released in the same frame, at the press position.
#pragma once

#include "platform/math/math.h"

namespace thumparo {

class PointerInput {
 public:
  // Feeding, between frames.
  void Press(Vec2 pixels);
  void MoveTo(Vec2 pixels);
  void Release(Vec2 pixels);

  // Reading, during a frame.
  bool PressedThisFrame() const { return pressedThisFrame_; }
  bool Held() const { return held_; }
  bool ReleasedThisFrame() const { return releasedThisFrame_; }
  Vec2 Position() const { return position_; }
  // Where the press of this frame happened (equal to Position() unless the pointer moved after
  // pressing within the same frame).
  Vec2 PressPosition() const { return pressPosition_; }

  void BeginFrame();

 private:
  // Fed since the last latch.
  bool down_ = false;
  bool pressedPending_ = false;
  bool releasedPending_ = false;
  Vec2 pendingPosition_{0, 0};
  Vec2 pendingPressPosition_{0, 0};

  // Latched for the frame.
  bool pressedThisFrame_ = false;
  bool held_ = false;
  bool releasedThisFrame_ = false;
  Vec2 position_{0, 0};
  Vec2 pressPosition_{0, 0};
};

}  // namespace thumparo
