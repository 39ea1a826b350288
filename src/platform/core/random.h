// The seeded random source. A run with the same seed makes the same choices, so headless runs
// are reproducible. Ranges follow the game's rules: integer ranges exclude the maximum, float
// ranges include both ends.
#pragma once

#include <cstdint>
#include <random>

#include "platform/math/math.h"

namespace thumparo {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  // A point inside the sphere of radius 1 around the origin, uniformly distributed.
  Vec3 InsideUnitSphere();

 private:
  std::mt19937_64 engine_;
};

}  // namespace thumparo
