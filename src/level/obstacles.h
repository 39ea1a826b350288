// A moving obstacle: with rotateNow and dir "y" its part turns on in steps of 12 degrees; with
// dir "x" (not rotating) it slides to x = 8.5 and back for ever; otherwise it stands still.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace thumparo {

class Obstacles : public Component {
 public:
  // Where a sliding obstacle turns back.
  static constexpr float kSlideX = 8.5f;

  std::string dir;
  Ref<Transform> obj;
  bool rotateNow = false;

  void OnFirstFrame() override;
};

}  // namespace thumparo
