// How far apart two rotations are, in degrees, for checks that tolerate float drift.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/math.h"

namespace thumparo::testing {

inline float DegreesBetween(const Quat& a, const Quat& b) {
  const float cosine = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2 * std::acos(cosine));
}

}  // namespace thumparo::testing
