// Runs the player by its controller state: in Movement it pushes the player along world z at
// forwardSpeed and steers it by the frame's horizontal drag (in screen widths × speed ×
// speedMul × kSteeringFrame), clamped to x in [-7.5, 7.5], so the sideways travel follows the
// drag alone at any frame rate; while the game is paused the drag steers nothing. In Stationary it
// walks the player to the fight spot and turns taps into alternating punches and a final kick. One
// attack at a time: an attack needs both turn flags (the player's punchNow and the boss's).
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class GameMaster;

class PlayerController : public Component {
 public:
  static inline Ref<PlayerController> instance;

  float speed = 0;
  bool punchNow = false;
  int PunchesCount = 0;
  bool doneMovingToPoint = false;
  float forwardSpeed = 25;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void StartFighting();
  bool StopFighting();

  float SpeedMul() const { return speedMul; }
  // The frame the steering was tuned at (60 a second): a drag of one screen width moves the
  // runner speed × speedMul × this, however many frames it takes.
  static constexpr float kSteeringFrame = static_cast<float>(1.0 / 60.0);

 private:
  void RunStep();
  void WalkToFightSpot();
  Vec3 PointerViewport() const;

  Vec3 forwardForce{0, 0, 0};
  float speedMul = 1;
  Ref<GameMaster> gm;
  Vec3 startPos{0, 0, 0};
  Vec3 endPos{0, 0, 0};
  bool stop = false;
};

}  // namespace thumparo
