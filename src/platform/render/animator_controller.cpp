/*
 * Supplies the tables that tell an animator which state a trigger or a pose leads to. Player and
 * Boss each build one table on first use and hand out the same const object afterwards. ForTrigger
 * and ForPose scan the states in order and return pointers into that list, so a caller must keep
 * the controller alive while it holds one.
 */
#include "platform/render/animator_controller.h"

namespace thumparo {

std::string_view PoseName(Pose pose) {
  switch (pose) {
    case Pose::Idle:
      return "Idle";
    case Pose::Run:
      return "Run";
    case Pose::FightStance:
      return "FightStance";
    case Pose::PunchLeft:
      return "PunchLeft";
    case Pose::PunchRight:
      return "PunchRight";
    case Pose::Kick:
      return "Kick";
    case Pose::Hurt:
      return "Hurt";
    case Pose::Fall:
      return "Fall";
    case Pose::Win:
      return "Win";
    case Pose::Dead:
      return "Dead";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new pose lacks a name.
  return "?";
}

const AnimatorState* AnimatorController::ForTrigger(std::string_view trigger) const {
  for (const auto& state : states)
    if (state.trigger == trigger) return &state;
  return nullptr;
}

const AnimatorState* AnimatorController::ForPose(Pose pose) const {
  for (const auto& state : states)
    if (state.pose == pose) return &state;
  return nullptr;
}

namespace {

// Blows take about as long as the fight waits before the hit lands (0.7 to 0.8 s).
AnimatorState Looping(std::string trigger, Pose pose, float length) {
  // The return pose is the pose itself, though Animator tests loops first and never leaves a
  // looping state by time.
  return {std::move(trigger), pose, true, length, pose};
}
AnimatorState Once(std::string trigger, Pose pose, float length, Pose returnsTo) {
  return {std::move(trigger), pose, false, length, returnsTo};
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Player() {
  // One table serves all callers, so progress through a pose is kept in each Animator. Fall
  // returns to itself and therefore holds, while Hurt runs 0.5 s and then goes to FightStance,
  // which must stay listed for ForPose to find it.
  static const auto controller = std::make_shared<const AnimatorController>(AnimatorController{
      "Player",
      Pose::Idle,
      {Looping("Idle", Pose::Idle, 2.0f), Looping("Run", Pose::Run, 0.6f),
       Looping("ToAttack", Pose::FightStance, 1.2f),
       Once("Hurt", Pose::Hurt, 0.5f, Pose::FightStance),
       Once("LeftPunch", Pose::PunchLeft, 0.8f, Pose::FightStance),
       Once("RightPunch", Pose::PunchRight, 0.8f, Pose::FightStance),
       Once("Kick", Pose::Kick, 0.9f, Pose::FightStance),
       Once("Fall", Pose::Fall, 1.0f, Pose::Fall), Looping("Win", Pose::Win, 1.0f)}});
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Boss() {
  // Dead returns to itself, so after its 1.2 s the figure stays in that pose until another trigger
  // or controller moves it.
  static const auto controller = std::make_shared<const AnimatorController>(AnimatorController{
      "Boss",
      Pose::Idle,
      {Looping("Idle", Pose::Idle, 2.0f), Looping("ToAttack", Pose::FightStance, 1.2f),
       Once("Hurt", Pose::Hurt, 0.5f, Pose::FightStance),
       Once("Attack_Left", Pose::PunchLeft, 0.8f, Pose::FightStance),
       Once("Attack_Right", Pose::PunchRight, 0.8f, Pose::FightStance),
       Once("Attack_Kick", Pose::Kick, 0.9f, Pose::FightStance),
       Once("Dead", Pose::Dead, 1.2f, Pose::Dead), Looping("Win", Pose::Win, 1.0f)}});
  return controller;
}

}  // namespace thumparo
