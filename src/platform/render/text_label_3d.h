// A line of text standing in the world (the ladder's "X1.4"), drawn facing its transform's
// forward axis. `size` is the height of a capital letter in metres before the transform's scale.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/render_list.h"

namespace thumparo {

enum class TextAlignment { Left, Center, Right };

class TextLabel3D final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  std::string text;
  Color color{1, 1, 1, 1};
  float size = 1.0f;
  TextAlignment alignment = TextAlignment::Center;

 private:
  RenderListSlot listSlot_;
};

}  // namespace thumparo
