// The special levels' push and ground alignment: the player runs along its own forward
// direction and a short ray cast (from 1 unit above, 1.5 long, against the player's up) snaps
// its height and tilt to the surface below; with no ground it sinks and turns upright.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class GameMaster;

class SimpleMovement : public Component {
 public:
  bool grounded = false;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Ref<GameMaster> gm;
  Vec3 posCur{0, 0, 0};
  Quat rotCur{1, 0, 0, 0};
  float airborne = 0;  // seconds since the ray last found ground
};

}  // namespace thumparo
