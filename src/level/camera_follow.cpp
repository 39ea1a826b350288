/*
 * Moves the camera through the end of a level: it follows the target, flies to the fight
 * viewpoint, turns to the end view and then follows the boss. StopFollowing separates the modes,
 * so that OnLateFrame() and a tween do not both move the camera. Each tween's completion callback
 * starts the next stage.
 */
#include "level/camera_follow.h"

#include "level/boss.h"
#include "level/camera_shake.h"
#include "level/game_master.h"
#include "level/level_display.h"
#include "level/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_runner.h"

namespace thumparo {

namespace {
constexpr float kFlightSeconds = 2.0f;
constexpr float kEndViewSpeed = 75;
constexpr float kShakeSeconds = 0.2f;
}  // namespace

void CameraFollow::DeclareOperations(Operations<CameraFollow>& ops) {
  ops.AddSequence("CameraShake", &CameraFollow::CameraShake);
}

void CameraFollow::OnCreate() {
  instance = this;
  // Target minus camera: a target at height 1 and a camera at 6 give -5, and subtracting that
  // later puts the camera 5 above the target.
  offset = target->GetTransform().Position() - GetTransform().Position();
}

void CameraFollow::OnFirstFrame() {
  gm = GameMaster::instance;
}

void CameraFollow::OnLateFrame() {
  if (StopFollowing) return;
  Transform& camera = GetTransform();
  const Vec3 position = camera.Position();
  const Vec3 followed = target->GetTransform().Position();
  // The camera keeps its own x: only height and distance follow the target.
  const Vec3 goal(position.x, followed.y - offset.y, followed.z - offset.z);
  // Speed caps the step: at 10 units a second a 0.02 s frame moves at most 0.2.
  camera.SetPosition(MoveTowards(position, goal, speed * GetTime().smoothedFrameTime));
}

void CameraFollow::ToStationaryPoint() {
  // A second call starts no second flight.
  if (!StopFollowing) {
    Transform& camera = GetTransform();
    const Transform& viewpoint = *stationaryObj;
    TweenRunner& tweens = GetEngine().GetTweens();
    tweens.Move(camera, viewpoint.Position(), kFlightSeconds).SetEase(Ease::Flash);
    // The callback checks this reference, as the camera may be gone before the tween ends.
    const Ref<CameraFollow> self(this);
    tweens.RotateTo(camera, viewpoint.Rotation(), kFlightSeconds)
        .SetEase(Ease::Flash)
        .OnComplete([self] {
          if (self) self.Get()->CompletingStationary_Movement();
        });
  }
  StopFollowing = true;
}

void CameraFollow::CompletingStationary_Movement() {
  PlayerController::instance->doneMovingToPoint = true;
  LevelDisplay::instance->FightingStage();
}

void CameraFollow::ToEndPoint() {
  TweenRunner& tweens = GetEngine().GetTweens();
  tweens.Kill(Object(), false);
  // A flight still under way lands at once (and opens the fight if it had not yet).
  tweens.Kill(GetTransform(), true);
  // A camera that is still following gets the new speed and no turn.
  if (StopFollowing) {
    const Ref<CameraFollow> self(this);
    tweens.RotateTo(GetTransform(), endObj->Rotation(), kFlightSeconds)
        .SetEase(Ease::Flash)
        .OnComplete([self] {
          if (self) self.Get()->LastMovement();
        });
  }
  speed = kEndViewSpeed;
}

void CameraFollow::LastMovement() {
  target = &gm->boss->Object();
  // Measured afresh for the new target, so following resumes from where the camera stands, without
  // a jump.
  offset = target->GetTransform().Position() - GetTransform().Position();
  StopFollowing = false;
}

Sequence CameraFollow::CameraShake() {
  // The type needs its namespace here because the method of the same name hides it.
  const Ref<thumparo::CameraShake> shake = cameraShake;
  shake->shakeDuration = kShakeSeconds;
  shake->SetEnabled(true);
  co_await WaitSeconds{kShakeSeconds};
  // Overlapping shakes: the first to finish its wait stops them all.
  shake->SetEnabled(false);
}

}  // namespace thumparo
