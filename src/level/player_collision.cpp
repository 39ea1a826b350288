/*
 * Turns the player's trigger contacts into changes of the crowd counts, the body, the camera and
 * the fight. OnTriggerBegin takes one branch by tag and hands crowd members to CrowdRule, which
 * updates the counts before it asks the player manager to resize, because resizing reads them.
 * Lava works over time instead: enter and stay contacts set onLava, OnFrame counts timeLimit down
 * while the flag is set, and the exit contact clears it. OnFirstFrame must take gm before
 * GettingDefault runs, since the other managers are reached through it.
 */
#include "level/player_collision.h"

#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/sound_haptic_manager.h"
#include "foundation/tags.h"
#include "level/boss.h"
#include "level/bricks.h"
#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "level/camera_follow.h"
#include "level/color_point.h"
#include "level/crown.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/game_master.h"
#include "level/level_display.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "level/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/math.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/particle_effect.h"

namespace thumparo {

namespace {

constexpr float kLavaTick = 0.5f;
// At this speed a forward run covers 10 units between two lava steps, against 12.5 at kRunSpeed.
constexpr float kLavaSpeed = 20;
constexpr float kRunSpeed = 25;

}  // namespace

// Invoke in OnFirstFrame names the method by this string, so the two must stay the same.
void PlayerCollision::DeclareOperations(Operations<PlayerCollision>& ops) {
  ops.Add("GettingDefault", &PlayerCollision::GettingDefault);
}

void PlayerCollision::OnCreate() {
  instance = this;
}

void PlayerCollision::OnFirstFrame() {
  gm = GameMaster::instance;
  Invoke("GettingDefault", 0.2f);
}

void PlayerCollision::GettingDefault() {
  boss = gm->boss;
  UIManager = gm->uiManager;
  cameraFollow = gm->cameraFollow;
  playerManager = gm->playerManager;
  inGame = LevelDisplay::instance;
}

void PlayerCollision::OnFrame() {
  if (!onLava) return;
  // The countdown stands still off lava and is not reset on leaving: with 0.2 s left at the exit,
  // the next lava takes its first step after 0.2 s.
  timeLimit -= GetTime().frameTime;
  if (timeLimit > 0) return;
  LoseOnePartner();
  playerManager->DecreaseTheSize();
  gm->gameEssentials->SHM->Feel(Feedback::Lava);
  // Restarts from the full tick instead of adding to the remainder, so one long frame costs a
  // single step, not several.
  timeLimit = kLavaTick;
}

// Keeps both counts from going below zero; with no partners left it changes neither.
void PlayerCollision::LoseOnePartner() {
  if (gm->partnersCount <= 0) return;
  gm->partnersCount -= 1;
  // The rainbow's end resets only the power-up count, so it may already be at zero.
  if (gm->partnersPowerUpCount > 0) gm->partnersPowerUpCount -= 1;
}

void PlayerCollision::CrowdRule(Collider& other) {
  Enemy& member = RequireComponent<Enemy>(other.Object());
  // While the rainbow meter is filled a member joins whatever its colour.
  const bool joins = inGame->powerUpFilled || ColorsMatch(member.myColor, playerManager->myColor);
  if (joins) {
    // Both counts must rise before IncreaseTheSize: it compares partnersCount with the crown's
    // threshold and partnersPowerUpCount with the rainbow's.
    gm->partnersCount += 1;
    gm->partnersPowerUpCount += 1;
    playerManager->IncreaseTheSize();
  } else {
    LoseOnePartner();
    playerManager->DecreaseTheSize();
    GetLog().Info("notsamecolor");
  }
  member.Deactivate();
  gm->gameEssentials->SHM->Feel(joins ? Feedback::CrowdJoined : Feedback::WrongColor);
  if (ComboTally* combo = ComboTally::instance.Get()) {
    if (joins)
      combo->Joined();
    else
      combo->Missed();
  }
}

void PlayerCollision::OnTriggerBegin(Collider& other) {
  SceneObject& touched = other.Object();
  const std::string& tag = touched.Tag();
  if (tag == tags::kEnemy) {
    CrowdRule(other);
  } else if (tag == tags::kColorPoint) {
    ColorPoint& gate = RequireComponent<ColorPoint>(touched);
    if (inGame->powerUpFilled) {
      // The body keeps the rainbow; only the colour to match follows the gate.
      playerManager->myColorName = gate.myColor;
      // Looks the colour up by myColorName, so the name has to be set first. TakeOffRainbow later
      // paints the body with the colours stored here.
      playerManager->SetMyColor();
    } else {
      playerManager->ChangeTheColor(gate.myColor);
    }
    gm->gameEssentials->SHM->Feel(Feedback::ColorGate);
    // With its collider off, the gate cannot change the colour a second time.
    other.SetEnabled(false);
  } else if (tag == tags::kDiamond) {
    RequireComponent<Diamond>(touched).StartSequence("Deactivate");
    gm->diamondsCount = AddSaturating(gm->diamondsCount, 1);
    gm->totalDiamonds = AddSaturating(gm->totalDiamonds, 1);
    GetPrefs().SetInt(gm->savedData->totalDimaonds, gm->totalDiamonds);
    gm->gameEssentials->SHM->PlayDiamondCollectingSound();
  } else if (tag == tags::kBrick) {
    // A kinematic body ignores forces; clearing the flag lets the bricks fall and scatter under
    // physics.
    for (const Ref<Body>& brick : RequireComponent<Bricks>(touched).brickss)
      brick->isKinematic = false;
    // A wall costs size but no partner, unlike a lava step or a wrong-coloured member.
    playerManager->DecreaseTheSize();
    gm->gameEssentials->SHM->Feel(Feedback::BrickWall);
  } else if (tag == tags::kObstacles) {
    other.SetEnabled(false);
    cameraFollow->StartSequence("CameraShake");
    // None makes PlayerController skip both running and fighting, so the player stops where it was
    // hit.
    playerManager->myPCS = PlayerManager::PlayerControllerState::None;
    playerManager->myPAS = PlayerManager::PlayerAnimationState::Dead;
    playerManager->crown->AcivateRigidbody();
    UIManager->LevelFailed();
  } else if (tag == tags::kLava) {
    onLava = true;
    playerManager->lavaEffect->Play();
    PlayerController::instance->forwardSpeed = kLavaSpeed;
    gm->gameEssentials->SHM->Feel(Feedback::Lava);
  } else if (tag == tags::kButton) {
    D_Button& button = RequireComponent<D_Button>(touched);
    button.MoveDown();
    button.obstacle_d->D_Rotate();
  } else if (tag == tags::kCam) {
    // One test serves both directions: touching "Cube_1" switches cam2 on, and another object with
    // this tag switches it off.
    cameraFollow->cam2->SetActive(touched.Name() == "Cube_1");
  } else if (tag == tags::kStopPoint) {
    other.SetEnabled(false);
    if (playerManager->isSpecialLevel) cameraFollow->cam1->SetActive(false);
    cameraFollow->ToStationaryPoint();
    playerManager->myPAS = PlayerManager::PlayerAnimationState::ToAttack;
    // From the next controller update this starts the walk to the fight spot; taps count once that
    // walk is done.
    playerManager->myPCS = PlayerManager::PlayerControllerState::Stationary;
  } else if (tag == tags::kFinish) {
    other.SetEnabled(false);
    boss->myActionState = Boss::ActionState::Fighting;
    boss->currentAnimationState = Boss::AnimationState::ToAttack;
    boss->SettingBossPositionByPlayerPosition();
  }
}

// Where two lava pieces touch, leaving one clears the flag while the player still stands on the
// other; the next stay contact sets it again and the steps go on.
void PlayerCollision::OnTriggerStay(Collider& other) {
  if (other.Object().Tag() == tags::kLava) onLava = true;
}

void PlayerCollision::OnTriggerEnd(Collider& other) {
  if (other.Object().Tag() != tags::kLava) return;
  onLava = false;
  playerManager->lavaEffect->Stop();
  PlayerController::instance->forwardSpeed = kRunSpeed;
}

}  // namespace thumparo
