// The boss at the end of the track. For now it carries the state the run reads and sets (its
// action and animation states, health, turn flag and punch selector) and places itself for a
// small player when the fight is reached; the fight itself comes with the boss's own work.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class GameMaster;

class Boss : public Component {
 public:
  enum class ActionState { None = 0, Fighting = 1, RagDoll = 2 };
  enum class AnimationState {
    Idle = 0,
    ToAttack = 1,
    Hurt = 2,
    Attack_Left = 3,
    Attack_right = 4,
    Attack_Kick = 5,
    Dead = 6,
    Win = 7,
  };

  static inline Ref<Boss> instance;

  ActionState myActionState = ActionState::None;
  AnimationState currentAnimationState = AnimationState::Idle;
  float myHealth = 0;
  float mulRate = 0;
  float damageRate = 0;
  Vec3 mySize{0, 0, 0};
  bool punchNow = false;
  int count = 2;

  void OnCreate() override;
  void OnFirstFrame() override;

  void SettingBossPositionByPlayerPosition();

 private:
  Ref<GameMaster> gm;
};

}  // namespace thumparo
