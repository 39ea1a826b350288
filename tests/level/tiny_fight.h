// The tiny level's fight: the boss with its model, rag doll, crown and hit effects, and the
// ladder whose steps are a block, a trigger and a label, built hidden as the ladder expects.
// Kept out of tiny_level.h because the 3D label's header and the UI text's header cannot share
// a translation unit (both name an enum TextAlignment).
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace thumparo {
class Animator;
class Boss;
class Crown;
class FightImpact;
class PointCube;
class PointsGrade;
}  // namespace thumparo

namespace thumparo::testing {

struct TinyBoss {
  Ref<Boss> boss;
  Ref<Animator> animator;
  Ref<Crown> crown;
};

// A boss scaled 2 at z = 110 with mulRate 1 and damageRate 0.4.
TinyBoss BuildTinyBoss(Engine& engine);
// The ladder at z = 118, clear of the boss's collider, with five resting colours and
// `litColors` lit ones; with `sceneWall` the scene sets the wall it replaces.
Ref<PointsGrade> BuildTinyLadder(Engine& engine, int litColors, bool sceneWall);
// What a step's 3D label reads.
std::string StepLabel(const PointCube& step);

// The blows' damage numbers on show: what each reads, where it stands and how opaque it is.
struct ShownNumber {
  std::string text;
  Vec3 at;
  float alpha;
};
std::vector<ShownNumber> ShownNumbers(const FightImpact& impact);

}  // namespace thumparo::testing
