// A physics step, and a collider's or body's pose as Bullet takes it.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/scene_object.h"
#include "platform/physics/world_state.h"

namespace thumparo::physics_detail {

namespace {

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// `pose` is written only when both parts are finite, so the caller's value survives a failure.
bool MakePose(const Vec3& position, const Quat& rotation, btTransform& pose) {
  if (!Finite(position) || !Finite(rotation)) return false;
  pose.setOrigin(ToBullet(position));
  pose.setRotation(ToBullet(rotation));
  return true;
}

}  // namespace

void WorldState::ReportError(const Component& component, const std::string& problem) {
  engine.GetLog().Error(TypeName(typeid(component)) + " on '" + component.Object().Name() +
                        "': " + problem);
}

bool WorldState::ColliderPose(ColliderSlot& slot, btTransform& pose) {
  const Transform& transform = *slot.transform;
  // Takes the center that Rebuild last recorded, not the collider's current one, so the pose
  // matches the shape built with it.
  if (MakePose(transform.TransformPoint(slot.centerSeen), transform.Rotation(), pose)) {
    slot.poseError = false;
    return true;
  }
  // The flag holds back repeats until a good pose clears it: bad, bad, good, bad logs two errors.
  if (!slot.poseError)
    ReportError(*slot.collider, "its pose is not a finite number; the physics world skips it");
  slot.poseError = true;
  return false;
}

bool WorldState::BodyPose(BodySlot& slot, btTransform& pose) {
  if (MakePose(slot.transform->Position(), slot.transform->Rotation(), pose)) {
    slot.poseError = false;
    return true;
  }
  if (!slot.poseError)
    ReportError(*slot.body, "its pose is not a finite number; the physics world skips it");
  slot.poseError = true;
  return false;
}

// Sync runs first so that Bullet steps the scene as it now stands, and WriteBack precedes Deliver
// so that bodies are at their new poses when trigger events go out.
void WorldState::Step(float seconds) {
  Sync(true);
  // With zero substeps Bullet advances once by the whole of `seconds` instead of in fixed slices.
  // A zero or negative time skips only this call: changes are still synced and triggers read.
  if (seconds > 0) world->stepSimulation(seconds, 0, seconds);
  WriteBack();
  triggers.Read(*dispatcher);
  triggers.Deliver(engine);
  if (validateEachStep) {
    // Checked after delivery, so whatever the events led to is covered too.
    const std::string problem = Validate();
    if (!problem.empty()) throw std::logic_error("physics world: " + problem);
  }
}

}  // namespace thumparo::physics_detail
