// A text label drawn in its UiRect. Labels let the pointer through unless raycastTarget is set,
// so a caption never steals a tap from the button or the screen behind it.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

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
  // Drawn smaller than fontSize when that is what it takes to stay on one line inside its rect
  // (a count that grows past its pill); never larger.
  bool bestFit = false;

  // Shows a whole number as std::to_string writes it; a label showing it already is left alone
  // (counters are shown every frame, and change seldom).
  void ShowNumber(int value) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::string_view shown(digits, static_cast<size_t>(end - digits));
    if (text != shown) text.assign(shown);
  }
};

}  // namespace thumparo
