/*
 * Drives a level's display from the shared level master `gm` and carries out what its buttons and
 * the fight ask for. OnFirstFrame fetches `gm`, and a delayed call fills the labels; TapToStart
 * sets the flag that lets OnFrame update counts and bars. RaindowPowerUp and EndPowerUp switch the
 * meter between filling and draining through `powerUpFilled`. Purchases change the level master's
 * numbers in place, save them and refill the labels. The fight calls come last and hand over to
 * the boss, the camera and the panels.
 */
#include "level_ui/in_game.h"

#include <string>

#include "foundation/game_essentials.h"
#include "foundation/pref_keys.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "level/boss.h"
#include "level/camera_follow.h"
#include "level/game_master.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/points_grade.h"
#include "level_ui/level_flow.h"
#include "level_ui/perfect_banner.h"
#include "level_ui/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"

namespace thumparo {

namespace {

constexpr float kLabelsAfter = 0.5f;
constexpr float kEaseRate = 10;          // bars close in at frame time × 10
constexpr float kDrainPerSecond = 0.2f;  // a full meter empties in 5 seconds
constexpr float kRainbowSpeed = 30;
constexpr float kRunSpeed = 25;
constexpr float kFlashSeconds = 1;
constexpr float kPressedScale = 0.8f;
constexpr float kCompletedPanelAfter = 1.5f;

// Both counts become floats before the division, so 3 of 4 gives 0.75 and not 0.
float Ratio(int part, int whole) {
  return static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

// The names are what delayed calls look up: OnFirstFrame invokes "GettingDefaultValues" by its
// text, so a renamed entry must be changed there too.
void InGame::DeclareOperations(Operations<InGame>& ops) {
  ops.Add("TapToStart", &InGame::TapToStart);
  ops.Add("Deactivate_HelpingHand_II", &InGame::Deactivate_HelpingHand_II);
  ops.Add("KickPowerUp_Down", &InGame::KickPowerUp_Down);
  ops.Add("MultXPowerUp_Down", &InGame::MultXPowerUp_Down);
  ops.Add("KickPowerUp_Up", &InGame::KickPowerUp_Up);
  ops.Add("MultXPowerUp_Up", &InGame::MultXPowerUp_Up);
  ops.Add("RaindowPowerUp", &InGame::RaindowPowerUp);
  ops.Add("PlayerHealthHandler", &InGame::PlayerHealthHandler);
  ops.Add("BossHealthHandler", &InGame::BossHealthHandler);
  ops.Add("FightingStage", &InGame::FightingStage);
  ops.Add("ReachedTheEnd", &InGame::ReachedTheEnd);
  ops.Add("Restart", &InGame::Restart);
  ops.Add("GettingDefaultValues", &InGame::GettingDefaultValues);
}

// Published twice: under its own type for the level UI, and as LevelDisplay, whose overrides level
// code can call without knowing InGame.
void InGame::OnCreate() {
  instance = this;
  LevelDisplay::instance = this;
}

void InGame::OnFirstFrame() {
  gm = GameMaster::instance;
  HelpingHandManager();
  Invoke("GettingDefaultValues", kLabelsAfter);
}

void InGame::HelpingHandManager() {
  handImg->Object().SetActive(shouldHelp);
}

// Runs once after the opening delay and again after each purchase. Each run takes the boss's
// current health as the full bar, so it belongs before the first hit.
void InGame::GettingDefaultValues() {
  // The level being played, whatever the saved counter says (it runs ahead of a replayed level
  // and knows nothing of a level started by name).
  lvlTxt->text = "Level " + SceneLoader::instance->GetCurrentSceneByName();
  totalDiamondsTxt->text = std::to_string(gm->totalDiamonds);
  unlockKickPoweTxt->text = std::to_string(gm->unlockKickPower);
  unlockMultXPowerTxt->text = std::to_string(gm->unlockMultXPower);
  kickPowerTxt->text = "Lvl" + std::to_string(gm->kickPower);
  multXPowerTxt->text = "X" + std::to_string(gm->MultXpower) + ".0";
  bossTotalHealth = gm->boss->myHealth;
  partnerImg->color = gm->playerManager->skmr->Material()->Color();
  ShowAffordable();
}

// Here an enabled Button means "cannot afford". The test mirrors the one in Buy(): with a price of
// 100, 99 diamonds grey the button and 100 do not.
void InGame::ShowAffordable() {
  const auto show = [this](const Ref<UiRect>& button, int price) {
    if (!button) return;
    if (Button* look = button->Object().GetComponent<Button>()) {
      look->interactable = false;
      look->SetEnabled(gm->totalDiamonds < price);
    }
  };
  show(kickButton, gm->unlockKickPower);
  show(multXButton, gm->unlockMultXPower);
}

void InGame::OnFrame() {
  if (!PlayerManager::instance->startGame) return;
  // A negative count leaves the label showing its last number.
  if (gm->diamondsCount >= 0) diamondsTxt->ShowNumber(gm->diamondsCount);
  if (gm->partnersCount >= 0) partnersTxt->ShowNumber(gm->partnersCount);
  const float frameTime = GetTime().frameTime;
  // A 0.02 s frame closes 20% of the remaining gap; the clamp keeps a slow frame from passing the
  // target.
  const float factor = Clamp01(frameTime * kEaseRate);
  Image& progress = *levelFillImg;
  progress.SetFillAmount(
      Lerp(progress.FillAmount(), Ratio(gm->partnersCount, gm->totalCollectablePartner), factor));
  Image& meter = *powerUpFill;
  // While the power-up is off, the meter follows the members collected towards it; the return
  // keeps the drain below from running in the same frame.
  if (!powerUpFilled) {
    meter.SetFillAmount(
        Lerp(meter.FillAmount(), Ratio(gm->partnersPowerUpCount, gm->toObtainPowerUp), factor));
    return;
  }
  // The drain starts from the fill on show, not from full: a meter that had eased up to 0.5 lasts
  // 2.5 seconds.
  meter.SetFillAmount(meter.FillAmount() - frameTime * kDrainPerSecond);
  if (meter.FillAmount() <= 0) EndPowerUp();
}

// Clearing the flag puts OnFrame back to filling, and zeroing the count gives it an empty target;
// with the old count the meter would climb straight back.
void InGame::EndPowerUp() {
  PlayerManager& player = *PlayerManager::instance;
  powerUpFilled = false;
  gm->partnersPowerUpCount = 0;
  player.TakeOffRainbow();
  player.speedEffect->Stop();
  gm->Setting_Default_Skyboxs();
  // A fixed speed is set, not the one from before the power-up, so a different run speed set
  // elsewhere is lost here.
  PlayerController::instance->forwardSpeed = kRunSpeed;
}

// From the next OnFrame on, the flag makes the meter drain, and that drain is what leads to
// EndPowerUp. Calling this again while it runs does not refill the meter.
void InGame::RaindowPowerUp() {
  powerUpFilled = true;
  Image& flash = *flashImg;
  flash.SetEnabled(true);
  // The target is white with zero alpha, so the flash fades out; the image itself stays enabled.
  TweenImageColor(GetEngine().GetTweens(), flash, Color(1, 1, 1, 0), kFlashSeconds)
      .SetEase(Ease::Flash);
  gm->ApplyEnvironment(gm->skybox_MultColor, gm->fog_skboxColor, gm->waterTex);
  gm->gameEssentials->SHM->PlayPowerUpSound();
  PlayerController::instance->forwardSpeed = kRainbowSpeed;
}

// Pressing only shrinks the button. Buy() restores the size on release.
void InGame::KickPowerUp_Down() {
  kickButton->GetTransform().SetLocalScale(Vec3(kPressedScale));
}

void InGame::MultXPowerUp_Down() {
  multXButton->GetTransform().SetLocalScale(Vec3(kPressedScale));
}

void InGame::KickPowerUp_Up() {
  Buy(Power::Kick);
}

void InGame::MultXPowerUp_Up() {
  Buy(Power::MultX);
}

// The size is restored before the price is checked, so a refused purchase also lets the button
// spring back.
void InGame::Buy(Power power) {
  const bool kick = power == Power::Kick;
  (kick ? kickButton : multXButton)->GetTransform().SetLocalScale(Vec3(1));
  // These are references into the level master: the arithmetic below changes its values directly,
  // and the save then writes the same numbers.
  int& level = kick ? gm->kickPower : gm->MultXpower;
  int& price = kick ? gm->unlockKickPower : gm->unlockMultXPower;
  int& diamonds = gm->totalDiamonds;
  // The top level is not for sale: the ladder stops growing there.
  if (diamonds < price || level >= keys::kMaxPowerLevel) return;
  diamonds -= price;
  level += 1;
  // A price of 100 becomes 150; the saturating sum keeps a very large price from wrapping round to
  // a negative one.
  price = Within(keys::kToUnlockKickPower, AddSaturating(price, keys::kPowerPriceRise));
  if (diamonds <= 0) diamonds = 0;
  SavedData& saved = *gm->savedData;
  // The diamonds are shared by both powers, so either branch saves them; level and price belong to
  // the power bought.
  if (kick) {
    saved.SetKickPower(level);
    saved.SetTotalDiamonds(diamonds);
    saved.SetToUnlockKickPower(price);
  } else {
    saved.SetMultXPower(level);
    saved.SetTotalDiamonds(diamonds);
    saved.SetToUnlockMultXPower(price);
  }
  // Both buttons are judged again, because spending on one power can put the other out of reach.
  GettingDefaultValues();
  gm->playerManager->pinkEffect->Play();
  SoundHapticManager& sounds = *gm->gameEssentials->SHM;
  sounds.PlayPowerIncreaseSound();
  sounds.Vibrate();
}

void InGame::TapToStart() {
  PlayerManager& player = *PlayerManager::instance;
  // Opens the gate in OnFrame; until now the counts and bars stood still.
  player.startGame = true;
  // Hides whatever the UI has selected at this moment, which may be nothing.
  if (const Ref<SceneObject> selected = GetEngine().GetUi().SelectedObject())
    selected->SetActive(false);
  player.myPAS = PlayerManager::PlayerAnimationState::Running;
  // On a special level this also sets SimpleMovement going, which stands still in None and
  // Stationary.
  player.myPCS = PlayerManager::PlayerControllerState::Movement;
  playingPanel->SetActive(true);
  // The level flow's overlay, where the scene has one.
  if (const Ref<SceneObject>& overlay = Game_Manager_ZOR::instance->GamePlay_dilogue)
    overlay->SetActive(true);
}

void InGame::Deactivate_HelpingHand_II() {
  handImgII->Object().SetActive(false);
  taptap->Object().SetActive(false);
}

void InGame::PlayerHealthHandler() {
  const PlayerManager& player = *PlayerManager::instance;
  // Full means all the health gained so far, so a larger runner does not start with a fuller bar.
  playerHealthBar->SetFillAmount(player.myHealth / player.totalGainedHealth);
}

void InGame::BossHealthHandler() {
  // The divisor is set by GettingDefaultValues half a second into the level, so that call must
  // have run before the first hit.
  bossHealthBar->SetFillAmount(Boss::instance->myHealth / bossTotalHealth);
}

void InGame::FightingStage() {
  fightingPanel->SetActive(true);
  // Both fighters get their flag in the same call, so neither side waits for the other's to be
  // set.
  PlayerController::instance->punchNow = true;
  Boss::instance->punchNow = true;
}

void InGame::ReachedTheEnd() {
  gm->boss->currentAnimationState = Boss::AnimationState::Dead;
  PlayerManager& player = *gm->playerManager;
  player.myPAS = PlayerManager::PlayerAnimationState::Win;
  // None also stops SimpleMovement, so the winner is no longer pushed forward on a special level.
  player.myPCS = PlayerManager::PlayerControllerState::None;
  gm->pointsGrade->ActivateCubes();
  gm->cameraFollow->ToEndPoint();
  gm->ActivateConfetti();
  // The call is only scheduled, by name on the UI manager; the ragdoll below starts now, and the
  // panel follows once it is under way.
  gm->uiManager->Invoke("LevelCompleted", kCompletedPanelAfter);
  gm->boss->ActivateRagDoll();
  // The banner is optional: a level without one still ends normally.
  if (PerfectBanner* banner = PerfectBanner::instance.Get()) banner->LevelWon();
}

void InGame::Restart() {
  SceneLoader& loader = *SceneLoader::instance;
  // Reloading by the active scene's name restarts a replayed level itself, whatever the saved
  // level counter says.
  loader.LoadScene(loader.GetCurrentSceneByName());
}

}  // namespace thumparo
