// The multiplier ladder beyond the boss. 0.2 s after its first frame it builds MultXpower × 5
// steps from the pointCube template, hidden, 10 units apart along +z from its own place (x is
// always 0), named "1", "2", …: step i shows "X" + (1 + i div 5) + "." + multVals[i mod 5]
// (X1.0, X1.2, …, X2.0, …), rests in dummyColors[i mod 5] and lights up in a colour of allColors
// taken in turn (after each wrap the first colour serves two steps in a row). A copy of
// wallTemplate stands 5.5 beyond the last step and replaces `wall`; every built step deactivates
// the object held in `wall` (nothing while the scene set none). A multiplier level of 0 or below
// builds nothing. ActivateCubes shows the steps, then the wall and its cover.
//
// The step template must build its root inactive, so the step's own set-up runs when the
// ladder is shown and sees the values filled in here.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/math/math.h"

namespace thumparo {

class GameMaster;
class PointCube;

class PointsGrade : public Component {
 public:
  static inline Ref<PointsGrade> instance;
  static void DeclareOperations(Operations<PointsGrade>& ops);

  ObjectTemplate pointCube;
  ObjectTemplate wallTemplate;
  Ref<SceneObject> wall;
  Ref<SceneObject> wallCover;
  std::vector<Ref<PointCube>> allCubes;
  std::vector<Color> dummyColors;
  std::vector<Color> allColors;
  std::array<int, 5> multVals{0, 2, 4, 6, 8};

  void OnCreate() override;
  void OnFirstFrame() override;

  void CreatePointCubes();
  void ActivateCubes();

  // The step the beaten boss comes down on for a kick power level: the step of that index, the
  // last step for a level at or beyond the ladder's length, the first for a negative one; null
  // when the ladder has no steps.
  PointCube* LandingStep(int kickPower) const;

 private:
  Ref<GameMaster> gm;
};

}  // namespace thumparo
