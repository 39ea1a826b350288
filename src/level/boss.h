// The boss at the end of the track. It takes a random body colour (with its shadow colour) and
// its health from its size (mulRate × length of the local scale). Once the player's contact with
// the finish puts it into Fighting, it fights in turns: its attack timer starts at 2 s and, after
// each attack, at 4 s; it attacks only while both turn flags (its punchNow and the player
// controller's) are open, a left punch first, then right and left alternately, and a kick
// whenever the player's next hit would end the player. Each attack lands 0.7 s later through
// the player's TakingDamage, which opens the boss's flag again. A hit of the player (its own
// TakingDamage) plays an effect, the punching sound and the camera shake, removes damageRate and,
// at 0 or below, drops the crown and ends the fight through the heads-up display.
// ActivateRagDoll then flies the boss, each physics step, a fixed fraction of the way to the
// ladder step of the player's kick power (the last step for a kick power beyond the ladder; no
// flight at all without steps). RagDoll_On swaps the animated model for the rag doll; level
// content calls it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace thumparo {

class Animator;
class Body;
class Collider;
class Crown;
class GameMaster;
class ParticleEffect;
class SkinnedRenderer;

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
  static void DeclareOperations(Operations<Boss>& ops);

  ActionState myActionState = ActionState::None;
  AnimationState currentAnimationState = AnimationState::Idle;
  AnimationState PreviousAnimationState = AnimationState::Idle;
  Ref<Animator> myAnimator;
  Ref<Crown> myCrown;
  Ref<Body> rb;
  Ref<Body> ragDollRB;
  Ref<Collider> myCollider;
  Ref<SkinnedRenderer> skmr;
  Ref<ParticleEffect> punchEffect_Left;
  Ref<ParticleEffect> punchEffect_Right;
  Ref<ParticleEffect> punchEffect_Middle;
  float myHealth = 0;
  float mulRate = 0;
  float damageRate = 0;
  Vec3 mySize{0, 0, 0};
  bool punchNow = false;
  Ref<SceneObject> ragDoll;
  Ref<SceneObject> boss;
  std::vector<Color> allColors{{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 1, 1}, {1, 0, 0, 1}};
  std::vector<Color> allDarkColors{
      {0, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0, 0, 0.5f}};
  int count = 2;
  bool activateRagDoll = false;
  Vec3 endPos{0, 0, 0};
  // Where SettingBossPositionByPlayerPosition turns the fight viewpoint for a small player; a
  // scene whose viewpoint frames a small player's fight another way sets its own.
  Vec3 smallPlayerView{15, -73, 0};

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  void TakingDamage();
  bool StopFighting();
  void ActivateRagDoll();
  void RagDoll_On();
  void SettingBossPositionByPlayerPosition();

  // Whether the player's next hit, landing as things stand, leaves no health.
  bool NextHitEnds() const { return myHealth - damageRate <= 0; }

  // Seconds left until the boss may attack.
  float TimeLimit() const { return timeLimit; }
  // The trigger the animation state fires ("Attack_Right" for Attack_right); null outside the
  // table.
  static const char* TriggerFor(AnimationState state);

 private:
  void FightStep();
  void AnimationStep();
  void RandomColor();

  Ref<GameMaster> gm;
  float timeLimit = 2;
};

}  // namespace thumparo
