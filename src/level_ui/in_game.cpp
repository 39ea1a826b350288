#include "level_ui/in_game.h"

#include <algorithm>

#include "foundation/game_essentials.h"
#include "foundation/sound_haptic_manager.h"
#include "level/game_master.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level_ui/game_manager_zor.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {
constexpr float kDrainPerSecond = 0.2f;  // a full meter empties in 5 seconds
constexpr float kRainbowSpeed = 30;
constexpr float kRunSpeed = 25;
}  // namespace

void InGame::DeclareOperations(Operations<InGame>& ops) {
  ops.Add("TapToStart", &InGame::TapToStart);
  ops.Add("RaindowPowerUp", &InGame::RaindowPowerUp);
  ops.Add("PlayerHealthHandler", &InGame::PlayerHealthHandler);
  ops.Add("BossHealthHandler", &InGame::BossHealthHandler);
  ops.Add("FightingStage", &InGame::FightingStage);
}

void InGame::OnCreate() {
  instance = this;
}

void InGame::OnFirstFrame() {
  gm = GameMaster::instance;
}

void InGame::OnFrame() {
  PlayerManager& player = *PlayerManager::instance;
  if (!player.startGame) return;
  Image& meter = *powerUpFill;
  const float factor = Clamp01(GetTime().frameTime * 10);
  if (!powerUpFilled) {
    const float target =
        static_cast<float>(gm->partnersPowerUpCount) / static_cast<float>(gm->toObtainPowerUp);
    meter.SetFillAmount(Lerp(meter.FillAmount(), target, factor));
    return;
  }
  meter.SetFillAmount(meter.FillAmount() - GetTime().frameTime * kDrainPerSecond);
  if (meter.FillAmount() <= 0) EndPowerUp();
}

void InGame::EndPowerUp() {
  PlayerManager& player = *PlayerManager::instance;
  powerUpFilled = false;
  gm->partnersPowerUpCount = 0;
  player.TakeOffRainbow();
  player.speedEffect->Stop();
  gm->Setting_Default_Skyboxs();
  PlayerController::instance->forwardSpeed = kRunSpeed;
}

void InGame::RaindowPowerUp() {
  powerUpFilled = true;
  gm->ApplyEnvironment(gm->skybox_MultColor, gm->fog_skboxColor, gm->waterTex);
  gm->gameEssentials->SHM->PlayPowerUpSound();
  PlayerController::instance->forwardSpeed = kRainbowSpeed;
}

void InGame::TapToStart() {
  PlayerManager& player = *PlayerManager::instance;
  player.startGame = true;
  if (const Ref<SceneObject> selected = GetEngine().GetUi().SelectedObject())
    selected->SetActive(false);
  player.myPAS = PlayerManager::PlayerAnimationState::Running;
  player.myPCS = PlayerManager::PlayerControllerState::Movement;
}

void InGame::PlayerHealthHandler() {}

void InGame::BossHealthHandler() {}

void InGame::FightingStage() {
  // The fight itself opens once the boss can fight back.
  if (fightingPanel) fightingPanel->SetActive(true);
}

}  // namespace thumparo
