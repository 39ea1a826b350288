#include <cmath>
#include <numbers>

#include "platform/tween/tween_runner.h"

namespace thumparo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kFlashes = 5;  // odd, so the last flash lands on the end value
}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutElastic: {
      constexpr float kPeriod = 0.3f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - kPeriod / 4) * 2 * kPi / kPeriod) + 1.0f;
    }
    case Ease::Flash: {
      // Each swing back reaches less far: the depth shrinks linearly to nothing at the end.
      const float s = std::sin(kFlashes * kPi * t / 2);
      return 1.0f - (1.0f - s * s) * (1.0f - t);
    }
    case Ease::InOutFlash: {
      const float eased = t * t * (3.0f - 2.0f * t);
      const float s = std::sin(kFlashes * kPi * eased / 2);
      return s * s;
    }
  }
  return t;
}

}  // namespace thumparo
