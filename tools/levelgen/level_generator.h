// Levels made by rule: the track, environment, thresholds and fight of level `number`, from the
// number and a seed alone. The same number and seed always give the same level, on every
// machine (the generator draws from its own random sequence and rounds every value it writes),
// so a level file can be regenerated on its own without touching the others.
//
// The rules keep a level fair (track_check.h: a way past every hazard for a full-size runner,
// time to read and react at the rainbow's run speed, colour gates before the crowds they open)
// and make it harder as the number rises: more and closer hazards with narrower ways past,
// faster blades, more wrong-coloured members beside the right ones, more gates, a bigger boss
// whose blows hurt more, so a runner must arrive bigger to win. Every fourth level
// (15, 19, …) is a special level of ramps, steps and dips.
#pragma once

#include <cstdint>

#include "content/level/level_data.h"

namespace thumparo {

inline constexpr int kFirstGeneratedLevel = 13;
inline constexpr int kLastGeneratedLevel = 59;
// The seed the checked-in levels were made with.
inline constexpr uint64_t kLevelSeed = 1;

// How hard level `number` is: 0 for the first generated level, 1 for the last.
float LevelDifficulty(int number);

// Throws std::invalid_argument for a number outside 1 … 999.
LevelData GenerateLevel(int number, uint64_t seed = kLevelSeed);

}  // namespace thumparo
