// The player's character: its controller and animation states, its size (one step up per
// crowd member of its colour, one down per wrong one, held between (1,1,1) and (2,2,2) whatever
// the steps: a step that would pass a limit stops on it), its health for the fight (size
// length × mulRate), its
// colour (name, compared colour and body material), the point sprite and body flash that
// show each step, the crown rule and the start of the rainbow power-up.
// The contact rules call the growth and colour operations; the boss schedules TakingDamage.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace thumparo {

class Crown;
class GameMaster;
class ParticleEffect;
class PlayerAnimationController;
class PlayerCollision;
class PlayerController;
class SimpleMovement;
class SkinnedRenderer;
class SpriteRenderer;

class PlayerManager : public Component {
 public:
  enum class PlayerControllerState { None = 0, Movement = 1, Stationary = 2 };
  enum class PlayerAnimationState {
    Idle = 0,
    Running = 1,
    ToAttack = 2,
    Hurt = 3,
    Attack_Left = 4,
    Attack_right = 5,
    Attack_Kick = 6,
    Dead = 7,
    Win = 8,
  };

  static inline Ref<PlayerManager> instance;
  static void DeclareOperations(Operations<PlayerManager>& ops);

  PlayerAnimationState myPAS = PlayerAnimationState::Idle;
  PlayerControllerState myPCS = PlayerControllerState::None;
  Ref<SpriteRenderer> pointsSpr;
  Ref<SkinnedRenderer> skmr;
  float myHealth = 0;
  float mulRate = 0;
  float damageRate = 0;
  float totalGainedHealth = 0;
  std::string myColorName;
  Color myColor{0, 0, 0, 0};
  Color darkPink{0, 0, 0, 0};
  Color darkGreen{0, 0, 0, 0};
  Color darkYellow{0, 0, 0, 0};
  bool startGame = false;
  bool isSpecialLevel = false;
  Vec3 mySize{0, 0, 0};
  Vec3 increaseRate{0, 0, 0};
  SpriteRef positivePoint;
  SpriteRef negativePoint;
  Ref<ParticleEffect> greenEffect, pinkEffect, yellowEffec;
  Ref<ParticleEffect> rightPunchEffect, leftPunchEffect, kickPunchEffect;
  Ref<ParticleEffect> speedEffect;
  Ref<ParticleEffect> lavaEffect;
  MaterialRef yellowMat, pinkMat, greenMat, raindowMat;
  Ref<Crown> crown;
  Ref<PlayerCollision> playerCollision;
  Ref<PlayerController> playerController;
  Ref<PlayerAnimationController> playerAnimationController;
  Ref<SimpleMovement> simpleMovement;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void IncreaseTheSize();
  void DecreaseTheSize();
  void PointGained();
  void PointLosed();
  void ChangeTheColor(const std::string& colorname);
  void SetMyColor();
  void TakingDamage();
  void CrownHandler();
  // The rainbow power-up is over: the body takes pinkMat painted with the player's own colour
  // and shadow colour. The heads-up display calls it when the meter has drained.
  void TakeOffRainbow();

  Vec3 MaxSize() const { return maxSize; }

 private:
  void BackToNormalColor();
  void SettingDecreasingColor();
  void PowerUp_Activation();
  void ShowPoint(const SpriteRef& sprite);
  void SetSize(Vec3 size);
  // The body material as the renderer holds it now (its own instance).
  MaterialRef BodyMaterial() const;

  Ref<GameMaster> gm;
  Vec3 maxSize{0, 0, 0};
  Vec3 minSize{0, 0, 0};
  Color mainColor{0, 0, 0, 0};
  Color shadowColor{0, 0, 0, 0};
  bool rainbowBody = false;  // the body wears raindowMat: flashes end on the rainbow's colours
};

}  // namespace thumparo
