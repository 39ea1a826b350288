// What a running level holds, gathered once when the level starts: the crowd members, gates,
// walls, buttons and end triggers, by their tags and components. The run report watches it,
// reading the live objects through handles, so a member that is touched (deactivated) or a
// collider switched off shows as such. (The bot plans from the table the level builder leaves
// instead: level/track_footprints.h.)
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/physics/world_bounds.h"

namespace thumparo {

class Bricks;
class Collider;
class ColorPoint;
class D_Button;
class Enemy;
class Engine;
class GameMaster;
class SceneObject;

struct LevelSurvey {
  Ref<GameMaster> master;  // the level surveyed; null before a level runs
  std::vector<Ref<Enemy>> members;
  std::vector<Ref<ColorPoint>> gates;
  std::vector<Ref<Collider>> gateColliders;  // each gate's collider, by the gates' order
  std::vector<Ref<Bricks>> walls;
  std::vector<Ref<D_Button>> buttons;
  Ref<Collider> stopPoint;
  Ref<Collider> finish;

  // Surveys the loaded level; an empty survey when no level master runs.
  static LevelSurvey Of(Engine& engine);
};

}  // namespace thumparo
