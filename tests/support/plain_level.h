// A level built in code with one plain look (a blue sky, its fog, lagoon water and the rainbow's
// own), for tests that care only about the track they give it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/level/level_data.h"

namespace thumparo::testing {

inline LevelData PlainLevel(std::string file, std::vector<TrackPiece> pieces) {
  LevelData level;
  level.file = std::move(file);
  level.environment.skies = {{Color(0.2f, 0.5f, 1, 1), colors::kWhite}};
  level.environment.fogColors = {Color(0.8f, 0.9f, 1, 1)};
  level.environment.waterTextures = {"lagoon"};
  level.environment.rainbowSky = {Color(1, 0, 1, 1), Color(0, 1, 1, 1)};
  level.environment.rainbowFog = Color(1, 0.8f, 1, 1);
  level.environment.rainbowWater = "rainbow";
  level.pieces = std::move(pieces);
  return level;
}

}  // namespace thumparo::testing
