// A UI transition effect: how far a widget has appeared, from 0 (hidden) to 1 (fully shown). The
// front end draws the widget through the effect's kind (a fade of its alpha, a reveal that wipes
// it in from the left, a dissolve). Factors outside [0, 1] are clamped; NaN reads as 0.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

enum class TransitionKind { Fade, Reveal, Dissolve };

// A float that stays within [0, 1] whatever is written to it.
class UnitFactor {
 public:
  UnitFactor(float value = 1.0f) { *this = value; }
  UnitFactor& operator=(float value) {
    value_ = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    return *this;
  }
  operator float() const { return value_; }

 private:
  float value_ = 1.0f;
};

class UiTransitionEffect final : public Component {
 public:
  UnitFactor effectFactor{1.0f};
  TransitionKind kind = TransitionKind::Fade;
};

}  // namespace thumparo
