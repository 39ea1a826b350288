/*
 * Pushes the player along its own forward direction and fits it to the ground below. OnFrame acts
 * on special levels while the controller state is neither None nor Stationary. It moves first and
 * casts the ray from the new place, so height and tilt follow the ground under this frame's
 * position. The time without ground builds up in `airborne` and decides whether a landing squashes
 * the body.
 */
#include "level/simple_movement.h"

#include "level/game_master.h"
#include "level/player_controller.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {

namespace {

// With the player upright, the ray reaches 0.5 below its position: 1.5 long from 1 above.
constexpr float kRayLift = 1.0f;
constexpr float kRayLength = 1.5f;
constexpr float kFallDepth = 3.5f;
// A drop this long ends in a squash of the runner's body as it lands.
constexpr float kLandingAfter = 0.15f;
constexpr float kLandingSquash = -0.16f;

}  // namespace

void SimpleMovement::OnFirstFrame() {
  gm = GameMaster::instance;
}

void SimpleMovement::OnFrame() {
  PlayerManager& player = *PlayerManager::instance;
  using ControllerState = PlayerManager::PlayerControllerState;
  if (!player.isSpecialLevel || player.myPCS == ControllerState::None ||
      player.myPCS == ControllerState::Stationary)
    return;
  Transform& transform = GetTransform();
  const float dt = GetTime().frameTime;
  transform.Translate(glm::normalize(transform.Forward()) *
                      PlayerController::instance->forwardSpeed * dt);

  const Vec3 up(0, 1, 0);
  RaycastHit hit;
  grounded = GetEngine().GetPhysics().Raycast(transform.Position() + up * kRayLift, -transform.Up(),
                                              kRayLength, hit);
  // This test must come before `airborne` is reset below, or no landing would ever squash.
  if (grounded && airborne >= kLandingAfter)
    player.skmr->reaction.Bounce(GetTime().time, kLandingSquash);
  airborne = grounded ? 0 : airborne + dt;
  if (grounded) {
    // The extra turn goes on the left, in world space: it tips the present up onto the surface
    // normal and keeps the heading.
    rotCur = FromToRotation(transform.Up(), hit.normal) * transform.Rotation();
    const Vec3 position = transform.Position();
    posCur = Vec3(position.x, hit.point.y, position.z);
    // A 0.02 s frame closes 10% of the height gap; the clamp stops a long frame from overshooting.
    transform.SetPosition(glm::mix(position, posCur, Clamp01(5 * dt)));
    transform.SetRotation(SlerpRotations(transform.Rotation(), rotCur, 15 * dt));
  } else {
    const Vec3 position = transform.Position();
    // The target lies 3.5 below the current height, not a fixed one, so the sinking runs at a
    // steady 17.5 units per second.
    transform.SetPosition(glm::mix(position, position - up * kFallDepth, Clamp01(5 * dt)));
    rotCur = QuatFromEuler(Vec3(0, 0, 0));
    transform.SetRotation(SlerpRotations(transform.Rotation(), rotCur, dt));
  }
}

}  // namespace thumparo
