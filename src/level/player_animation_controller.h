// Turns each change of the player's animation state into one trigger of the animation state
// machine on the same object ("Idle", "Run", "ToAttack", "Hurt", "LeftPunch", "RightPunch",
// "Kick", "Fall", "Win"); setting the same state again fires nothing.
#pragma once

#include "level/player_manager.h"
#include "platform/core/component.h"

namespace thumparo {

class Animator;

class PlayerAnimationController : public Component {
 public:
  static inline Ref<PlayerAnimationController> instance;

  Ref<Animator> myAnimator;
  PlayerManager::PlayerAnimationState currentAnimationState =
      PlayerManager::PlayerAnimationState::Idle;
  PlayerManager::PlayerAnimationState previousAnimationState =
      PlayerManager::PlayerAnimationState::Idle;

  void OnCreate() override;
  void OnFrame() override;

  // The trigger shown for a state; null for a value outside the table.
  static const char* TriggerFor(PlayerManager::PlayerAnimationState state);
};

}  // namespace thumparo
