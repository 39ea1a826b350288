/*
 * Moves the player each frame according to the controller state held in the player manager.
 * RunStep serves the run; in the stationary state WalkToFightSpot works until doneMovingToPoint is
 * set, and StartFighting ignores taps before that. An attack sets the animation state at once,
 * while its damage is scheduled on the boss and lands later. Clearing punchNow with each attack
 * holds back further taps until the flag is set again.
 */
#include "level/player_controller.h"

#include <algorithm>

#include "level/boss.h"
#include "level/fight_impact.h"
#include "level/finish.h"
#include "level/game_master.h"
#include "level/player_manager.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/pointer_input.h"
#include "platform/render/camera.h"

namespace thumparo {

namespace {

using ControllerState = PlayerManager::PlayerControllerState;
using AnimationState = PlayerManager::PlayerAnimationState;

constexpr float kTrackHalfWidth = 7.5f;
// Measured in three dimensions, while the walk keeps the player's own height, so the spot must lie
// within 3.3 units of that height for the walk to end.
constexpr float kFightSpotReach = 3.3f;
constexpr float kWalkSpeed = 10;
constexpr float kKickBelowHealth = 0.25f;
constexpr float kKickLandsAfter = 0.7f;
constexpr float kPunchLandsAfter = 0.8f;

}  // namespace

void PlayerController::OnCreate() {
  instance = this;
  forwardForce = Vec3(0, 0, 1);
  // A mouse drag across the desktop window is much shorter than a finger across a phone.
  if (GetEngine().GetPlatform().Platform() == RuntimePlatform::DesktopDevelopment) speedMul = 3;
}

void PlayerController::OnFirstFrame() {
  gm = GameMaster::instance;
}

void PlayerController::OnFrame() {
  switch (gm->playerManager->myPCS) {
    case ControllerState::Movement:
      RunStep();
      break;
    case ControllerState::Stationary:
      WalkToFightSpot();
      StartFighting();
      break;
    case ControllerState::None:
      break;
  }
}

// Gives the pointer as a fraction of the screen, so steering does not depend on resolution. Throws
// when there is no main camera.
Vec3 PlayerController::PointerViewport() const {
  Engine& engine = GetEngine();
  Camera* camera = Camera::Main(engine);
  if (!camera) throw MissingReference(typeid(Camera));
  return camera->ScreenToViewportPoint(engine.GetInput().Position());
}

void PlayerController::RunStep() {
  const PointerInput& pointer = GetEngine().GetInput();
  Transform& transform = GetTransform();
  // A new touch starts its own drag; without this the jump from the last touch's place would steer
  // the player.
  if (pointer.PressedThisFrame()) startPos = PointerViewport();
  if (pointer.Held() || pointer.PressedThisFrame()) {
    endPos = PointerViewport();
    // The same drag travels as far at any frame rate; a drag while the game is paused is lost.
    if (GetTime().frameTime > 0) {
      Vec3 position = transform.Position();
      // With speed 600 and speedMul 1, a drag over a tenth of the screen moves the player 0.1 ×
      // 600 / 60 = 1 unit.
      position.x += (endPos.x - startPos.x) * speedMul * speed * kSteeringFrame;
      position.x = std::clamp(position.x, -kTrackHalfWidth, kTrackHalfWidth);
      transform.SetPosition(position);
    }
    // Each frame measures just the new part of the drag. Travel cut off by the clamp is not
    // stored, so turning back from the edge answers at once.
    startPos = endPos;
  }
  // Special levels get no forward push here, but the steering above still applies.
  if (!gm->playerManager->isSpecialLevel)
    transform.Translate(forwardForce * GetTime().frameTime * forwardSpeed);
}

void PlayerController::WalkToFightSpot() {
  if (doneMovingToPoint) return;
  Transform& transform = GetTransform();
  const Vec3 spot = gm->finish->lastEndPoint->GetTransform().Position();
  const Vec3 position = transform.Position();
  if (glm::distance(position, spot) < kFightSpotReach) {
    doneMovingToPoint = true;
    return;
  }
  transform.SetPosition(
      MoveTowards(position, Vec3(spot.x, position.y, spot.z), kWalkSpeed * GetTime().frameTime));
}

void PlayerController::StartFighting() {
  if (!doneMovingToPoint || StopFighting() || !GetEngine().GetInput().PressedThisFrame()) return;
  PlayerManager& player = *gm->playerManager;
  Boss& boss = *Boss::instance;
  float landsIn = 0;
  // Health is read before this blow lands, so the kick comes on the tap after the health has
  // dropped below 0.25. The value 3 matches neither punch branch.
  if (gm->boss->myHealth < kKickBelowHealth) {
    punchNow = false;
    PunchesCount = 3;
    player.myPAS = AnimationState::Attack_Kick;
    landsIn = kKickLandsAfter;
  } else if (PunchesCount == 1) {
    punchNow = false;
    player.myPAS = AnimationState::Attack_Left;
    landsIn = kPunchLandsAfter;
    // The count names the next punch: from 0 the order is right (0 to 1), left (1 to 0), right
    // again.
    PunchesCount = 0;
  } else if (PunchesCount == 0) {
    punchNow = false;
    player.myPAS = AnimationState::Attack_right;
    landsIn = kPunchLandsAfter;
    PunchesCount = 1;
  } else {
    return;
  }
  // The delay lets the animation play up to the blow before the damage counts.
  boss.Invoke("TakingDamage", landsIn);
  if (FightImpact* impact = FightImpact::instance.Get(); impact && boss.NextHitEnds())
    impact->FinalBlow(landsIn);
}

// Returns true when an attack may not start, while the stop field holds the opposite. With both
// punchNow flags set and the player in Hurt, stop becomes true and the result is false, so a tap
// attacks.
bool PlayerController::StopFighting() {
  const AnimationState state = gm->playerManager->myPAS;
  stop = state != AnimationState::Dead && state != AnimationState::Win && punchNow &&
         Boss::instance->punchNow;
  return !stop;
}

}  // namespace thumparo
