/*
 * Draws integers, floats and points from one seeded engine, so results depend on the order of
 * calls as well as the seed.
 */
#include "platform/core/random.h"

namespace thumparo {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  return pick(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // The top 53 bits divided by 2^53 - 1 let unit reach exactly 1, which makes the maximum
  // attainable.
  const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

Vec3 Random::InsideUnitSphere() {
  // Redraws points that fall in the cube's corners, so the number of draws used varies.
  while (true) {
    const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace thumparo
