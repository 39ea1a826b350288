// The parts of the level generator, shared by its files: its own random sequence (the same on
// every machine, unlike the standard library's distributions), and what dresses a track (the
// environment, the title, the thresholds and the fight).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/level/level_data.h"

namespace thumparo::levelgen {

class Random {
 public:
  Random(int number, uint64_t seed);

  uint64_t Next();
  // From low to high.
  float Range(float low, float high);
  // From low to high, both included.
  int Int(int low, int high);
  bool Chance(float probability) { return Range(0, 1) < probability; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  uint64_t state_;
};

// Values the file writes exactly: rounded to a multiple of `step`.
inline float Round(float value, float step) {
  return std::round(value / step) * step;
}

// Skies, fog and water for the level, and the rainbow's look.
LevelEnvironment MakeEnvironment(int number, Random& random);

// A title such as "Amber Embers": the word of its number, and a noun for what fills the track.
std::string MakeTitle(int number, uint64_t seed, const std::string& theme);

enum class HazardKind { Wall, Lava, Sliding, Swinging, Spinning, Rotator, Button };

// The kind of the next hazard: walls and lava from the start, blades faster and buttons more
// often as the levels go on (no buttons on special levels).
HazardKind PickHazard(Random& random, float difficulty, bool special);
// One hazard at z 0 on `side` (−1 left, 1 right, 0 either), larger and nearer the middle as the
// difficulty rises.
TrackPiece MakeHazard(Random& random, float difficulty, HazardKind kind, float side);
// The noun of a title for a track most of whose hazards are of `kind`.
const char* ThemeOf(HazardKind kind, int number);

// The fight, by difficulty: a boss of 12 hits that grows, and blows that hurt more, so the size
// a runner must arrive with to win rises from 1.5 to 1.625.
void TuneFight(LevelData& level, float difficulty);

}  // namespace thumparo::levelgen
