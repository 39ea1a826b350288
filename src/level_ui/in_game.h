// The heads-up display of a level. Before its first frame it shows or hides the first hint
// (shouldHelp) and, 0.5 s later, fills its labels from the level master: "Level " + the name
// of the scene being played (not the saved level counter, which runs ahead of a replayed
// level), the diamonds owned, the two prices, "Lvl" + kick level, "X" + multiplier level + ".0"; it
// also takes the boss's health then as the full boss bar. Once the run has started it shows, every
// frame, the diamonds and crowd members collected, eases the crowd-progress bar and the rainbow
// meter towards their targets (factor frame time × 10, so a frame of 0.1 s or more snaps them),
// and while the rainbow power-up runs drains the meter by 0.2 a second from whatever it shows,
// ending the power-up at 0.
//
// The two purchase buttons shrink while pressed; their release buys one level (kick or
// multiplier) when the diamonds owned reach the price: the price is paid (the total never goes
// below 0), the level and the price (+50) are saved at once, the labels refresh and an effect,
// a sound and a vibration confirm it. Short of the price nothing changes. A button whose price
// is beyond the diamonds owned looks unavailable: a Button on its object, switched on and not
// interactable, greys it (its press and release still reach the handlers).
//
// FightingStage opens the fighting panel and both turn flags; the health bars follow each hit;
// ReachedTheEnd ends a won fight: boss dead, player winning, ladder shown, camera to the end
// view, confetti, the level-complete panel 1.5 s later, the boss's flight onto the ladder, and the
// level's "Perfect!" banner, which shows when the player won at full size.
#pragma once

#include "level/level_display.h"

namespace thumparo {

class GameMaster;
class Image;
class Text;
class UiRect;

class InGame : public LevelDisplay {
 public:
  static inline Ref<InGame> instance;
  static void DeclareOperations(Operations<InGame>& ops);

  Ref<Text> lvlTxt;
  Ref<Text> taptap;
  Ref<Text> totalDiamondsTxt;
  Ref<Text> unlockKickPoweTxt;
  Ref<Text> unlockMultXPowerTxt;
  Ref<Text> kickPowerTxt;
  Ref<Text> multXPowerTxt;
  Ref<Text> diamondsTxt;
  Ref<Text> partnersTxt;
  Ref<Image> levelFillImg;
  Ref<Image> handImg;
  Ref<Image> handImgII;
  Ref<Image> playerHealthBar;
  Ref<Image> bossHealthBar;
  Ref<Image> flashImg;
  bool shouldHelp = false;
  Ref<SceneObject> playingPanel;
  Ref<SceneObject> fightingPanel;
  Ref<UiRect> kickButton;
  Ref<UiRect> multXButton;
  float bossTotalHealth = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void TapToStart();
  void Deactivate_HelpingHand_II();
  void KickPowerUp_Down();
  void MultXPowerUp_Down();
  void KickPowerUp_Up();
  void MultXPowerUp_Up();
  void RaindowPowerUp() override;
  void PlayerHealthHandler() override;
  void BossHealthHandler() override;
  void FightingStage() override;
  void ReachedTheEnd() override;
  void Restart();

 private:
  // Which power level a purchase button sells.
  enum class Power { Kick, MultX };

  void GettingDefaultValues();
  void HelpingHandManager();
  void EndPowerUp();
  void Buy(Power power);
  void ShowAffordable();

  Ref<GameMaster> gm;
};

}  // namespace thumparo
