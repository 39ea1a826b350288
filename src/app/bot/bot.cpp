#include "app/bot/bot.h"

#include "level/boss.h"
#include "level/game_master.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace thumparo {

namespace {

using ControllerState = PlayerManager::PlayerControllerState;
using AnimationState = PlayerManager::PlayerAnimationState;

constexpr float kTapToStartDelay = 0.6f;  // the display fills its labels first
constexpr float kReaction = 0.2f;         // seconds from an open turn to the tap

}  // namespace

void Bot::StartLevel() {
  master_ = GameMaster::instance;
  levelStart_ = GetTime().time;
  target_ = 0;
  ReleasePointer();
  startTapAt_ = -1;
  shopped_ = false;
  turnOpenSince_ = -1;
  ReadTrack();
}

void Bot::OnLateFrame() {
  if (GameMaster::instance && master_ != GameMaster::instance) StartLevel();
  if (!master_ || !PlayerManager::instance) return;
  PointerInput& pointer = GetEngine().GetInput();
  if (releaseNext_) {
    pointer.Release(pointer_);
    releaseNext_ = false;
    pressing_ = false;
    return;
  }
  const PlayerManager& player = *PlayerManager::instance;
  switch (player.myPCS) {
    case ControllerState::None:
      if (!player.startGame)
        BeforeTheRun();
      else
        ReleasePointer();
      break;
    case ControllerState::Movement:
      Steer();
      break;
    case ControllerState::Stationary:
      TapInFight();
      break;
  }
}

void Bot::ReleasePointer() {
  if (pressing_) GetEngine().GetInput().Release(pointer_);
  pressing_ = false;
}

void Bot::TapAt(Vec2 screenPoint) {
  ReleasePointer();
  pointer_ = screenPoint;
  GetEngine().GetInput().Press(pointer_);
  pressing_ = true;
  releaseNext_ = true;
}

void Bot::BeforeTheRun() {
  if (GetTime().time - levelStart_ < kTapToStartDelay) return;
  if (!shopped_) {
    shopped_ = true;
    if (BuyPowerLevel()) return;
  }
  TapToStart();
}

bool Bot::BuyPowerLevel() {
  const GameMaster& gm = *master_;
  const bool kick = gm.unlockKickPower <= gm.unlockMultXPower;
  if (gm.totalDiamonds < (kick ? gm.unlockKickPower : gm.unlockMultXPower)) return false;
  // The purchase buttons, found by their names as a tester would; the release buys.
  const Ref<SceneObject> button =
      GetEngine().FindObject(kick ? "KickPowerUp_Up" : "MultXPowerUp_Up");
  const UiRect* rect = button ? button->GetComponent<UiRect>() : nullptr;
  if (!rect) return false;
  TapAt(GetEngine().GetUi().ScreenPositionOf(*rect));
  return true;
}

void Bot::TapToStart() {
  const double now = GetTime().time - levelStart_;
  InGame* display = InGame::instance.Get();
  if (!display) return;
  // The play button of the screen before the run (else the display's own), found by its name
  // as a tester would.
  Ref<SceneObject> button = GetEngine().FindObject("Tap_Play_btn");
  if (!button) button = GetEngine().FindObject("TapToStart");
  if (button && button->ActiveInHierarchy() && startTapAt_ < 0) {
    // Tap the button where it shows on the screen, as a finger would.
    if (const UiRect* rect = button->GetComponent<UiRect>()) {
      TapAt(GetEngine().GetUi().ScreenPositionOf(*rect));
      startTapAt_ = now;
      return;
    }
  }
  // No button to tap, or the tap did not take: start the run the way the button would.
  if (startTapAt_ < 0 || now - startTapAt_ > 1.0) display->TapToStart();
}

void Bot::TapInFight() {
  ReleasePointer();
  const PlayerController* controller = PlayerController::instance.Get();
  const Boss* boss = Boss::instance.Get();
  const AnimationState state = PlayerManager::instance->myPAS;
  const bool open = controller && boss && controller->doneMovingToPoint && controller->punchNow &&
                    boss->punchNow && state != AnimationState::Dead && state != AnimationState::Win;
  if (!open) {
    turnOpenSince_ = -1;
    return;
  }
  const double now = GetTime().time;
  if (turnOpenSince_ < 0) turnOpenSince_ = now;
  if (now - turnOpenSince_ < kReaction) return;
  turnOpenSince_ = -1;
  Engine& engine = GetEngine();
  TapAt(Vec2(engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.35f));
}

}  // namespace thumparo
