// Builds a level scene from its level data: the essentials holder, the level master with the
// file's skies and thresholds, the heads-up display, the player, the track with its pieces,
// the boss, the ladder, the camera and the finish, the advert objects and the level flow with its
// dialogs. Creation hooks run once everything is built, so every component finds its references
// in place. The data is assumed valid (the level loader checks it).
#pragma once

#include "content/level/level_data.h"

namespace thumparo {

class Engine;

void BuildLevelScene(Engine& engine, const LevelData& level);

}  // namespace thumparo
