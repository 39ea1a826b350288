// A water surface: takes the level's chosen water texture before its first frame and tiles it
// ever finer (texture scale +0.005 per second on both axes from (1, 1)).
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Renderer;

class WaterHandler final : public Component {
 public:
  static inline Ref<WaterHandler> instance;

  Ref<Renderer> water;
  Vec2 tempVector{1, 1};

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace thumparo
