// A text label drawn in its UiRect. Labels let the pointer through unless raycastTarget is set,
// so a caption never steals a tap from the button or the screen behind it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text final : public Component {
 public:
  std::string text;
  int fontSize = 40;  // canvas units
  Color color = colors::kBlack;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool raycastTarget = false;
  bool outline = false;  // a dark rim and a soft shadow, so the label reads on any background
};

}  // namespace thumparo
