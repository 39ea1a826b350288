// The heads-up display of a level, as far as the run needs it now: the first tap starts the
// run; the rainbow power-up (powerUpFilled) starts when the player's crowd count reaches its
// target, runs at speed 30 while its meter drains (a full meter empties in 5 s), then gives the
// player back its colour, speed 25 and the level's sky. The labels, health bars, fight buttons
// and the power-up shop come later; the fight panel opens but the fight does not start yet.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class GameMaster;
class Image;

class InGame : public Component {
 public:
  static inline Ref<InGame> instance;
  static void DeclareOperations(Operations<InGame>& ops);

  bool powerUpFilled = false;
  Ref<Image> powerUpFill;
  Ref<Image> partnerImg;
  Ref<SceneObject> fightingPanel;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void TapToStart();
  void RaindowPowerUp();
  void PlayerHealthHandler();
  void BossHealthHandler();
  void FightingStage();

 private:
  void EndPowerUp();

  Ref<GameMaster> gm;
};

}  // namespace thumparo
