/*
 * Fires an animator trigger when the state differs from the one seen last frame. PlayerManager
 * copies its state in every frame, so of several changes between two checks only the last one
 * shows.
 */
#include "level/player_animation_controller.h"

#include "platform/core/scene_object.h"
#include "platform/render/animator.h"

namespace thumparo {

void PlayerAnimationController::OnCreate() {
  instance = this;
  myAnimator = GetComponent<Animator>();
}

const char* PlayerAnimationController::TriggerFor(PlayerManager::PlayerAnimationState state) {
  using State = PlayerManager::PlayerAnimationState;
  switch (state) {
    case State::Idle:
      return "Idle";
    case State::Running:
      return "Run";
    case State::ToAttack:
      return "ToAttack";
    case State::Hurt:
      return "Hurt";
    case State::Attack_Left:
      return "LeftPunch";
    case State::Attack_right:
      return "RightPunch";
    case State::Attack_Kick:
      return "Kick";
    case State::Dead:
      return "Fall";
    case State::Win:
      return "Win";
  }
  // A value outside the enumerators lands here; OnFrame then fires no trigger but still stores the
  // value as seen.
  return nullptr;
}

void PlayerAnimationController::OnFrame() {
  if (currentAnimationState != previousAnimationState) {
    if (const char* trigger = TriggerFor(currentAnimationState)) myAnimator->SetTrigger(trigger);
  }
  previousAnimationState = currentAnimationState;
}

}  // namespace thumparo
