// An animation controller: the data of a state machine. Each named trigger leads to a pose; a pose
// either loops (running, idling, standing guard) or plays once for its length and then returns to
// another pose (a punch back to the fight stance) or holds its last frame (a fall).
// Two ready-made controllers serve the player's figure and the boss.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace thumparo {

enum class Pose { Idle, Run, FightStance, PunchLeft, PunchRight, Kick, Hurt, Fall, Win, Dead };

// "Idle", "PunchLeft", ...: for log lines and tests.
std::string_view PoseName(Pose pose);

struct AnimatorState {
  std::string trigger;  // the trigger that enters the pose
  Pose pose = Pose::Idle;
  bool loops = true;
  float length = 1.0f;          // seconds of one play of the pose
  Pose returnsTo = Pose::Idle;  // where a pose that does not loop goes when done; itself holds
};

struct AnimatorController {
  std::string name;
  Pose entryPose = Pose::Idle;
  std::vector<AnimatorState> states;

  // The state entered by `trigger`, or null when the controller has no such trigger.
  const AnimatorState* ForTrigger(std::string_view trigger) const;
  // The state that shows `pose` (the first one listed), or null.
  const AnimatorState* ForPose(Pose pose) const;

  // Triggers "Idle", "Run", "ToAttack", "Hurt", "LeftPunch", "RightPunch", "Kick", "Fall", "Win".
  static std::shared_ptr<const AnimatorController> Player();
  // Triggers "Idle", "ToAttack", "Hurt", "Attack_Left", "Attack_Right", "Attack_Kick", "Dead",
  // "Win".
  static std::shared_ptr<const AnimatorController> Boss();
};

}  // namespace thumparo
