/*
 * Computes a rig camera's pose and lens stage by stage in state_, which extensions may change
 * after each stage, so later stages build on their edits. The raw pose left at the end of one
 * update is where damping starts in the next, while corrections and lens start afresh. Enabling
 * puts the rig on the render scene's list, where the brain finds it.
 */
#include "platform/camera/rig_camera.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "platform/camera/rig_extension.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/render_scene.h"

namespace thumparo {

namespace {

uint64_t gActivations = 0;

// The share of the gap closed in `deltaTime` with time constant `damping`.
float Closing(float damping, float deltaTime) {
  if (damping <= 0) return 1.0f;
  // Exponential decay makes the motion independent of frame rate. With damping 0.5 and a 0.5 s
  // frame the share is 1 - e^-1, about 0.63, so a gap of 10 shrinks to about 3.7; two 0.25 s
  // frames end at the same place.
  return 1.0f - std::exp(-deltaTime / damping);
}

Quat LookRotation(const Vec3& direction) {
  const Vec3 forward = glm::normalize(direction);
  // Looking almost straight up or down, world up is nearly parallel to forward and gives no usable
  // sideways axis, so z stands in.
  const Vec3 up = std::abs(forward.y) > 0.9999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  return glm::quatLookAtLH(forward, up);
}

}  // namespace

void RigCamera::OnEnable() {
  activationOrder_ = ++gActivations;
  hasPrevious_ = false;
  GetEngine().GetRender().rigCameras.Add(*this, listSlot_);
}

void RigCamera::OnDisable() {
  GetEngine().GetRender().rigCameras.Remove(listSlot_);
}

const CameraState& RigCamera::UpdatePipeline(float deltaTime, const Lens& cameraLens) {
  const CameraState previous = state_;
  const bool damp = hasPrevious_;
  const Transform& own = GetTransform();
  // Cleared each frame so that shake does not pile up.
  state_.positionCorrection = Vec3(0, 0, 0);
  state_.orientationCorrection = kIdentityRotation;
  state_.lens = cameraLens;

  if (Transform* target = follow.Get()) {
    const Vec3 goal = target->Position() + followOffset;
    state_.rawPosition =
        damp ? previous.rawPosition + (goal - previous.rawPosition) * Closing(damping, deltaTime)
             : goal;
  } else {
    state_.rawPosition = own.Position();
  }
  RunExtensions(RigStage::Body, deltaTime);

  Quat aim = own.Rotation();
  if (Transform* target = lookAt.Get()) {
    const Vec3 toTarget = target->Position() - state_.rawPosition;
    // Closer than about 0.00001 units there is no direction to normalize, so the rig's own
    // rotation stays the aim.
    if (glm::dot(toTarget, toTarget) > 1e-10f) aim = LookRotation(toTarget);
  }
  state_.rawOrientation =
      damp ? SlerpRotations(previous.rawOrientation, aim, Closing(aimDamping, deltaTime)) : aim;
  RunExtensions(RigStage::Aim, deltaTime);

  if (noiseAmplitude > 0) {
    // Three unrelated sines per axis: a sway that never visibly repeats.
    noiseTime_ += deltaTime;
    const double phase = 2 * std::numbers::pi * noiseFrequency * noiseTime_;
    const auto sway = [&](double a, double b, double c) {
      return static_cast<float>(
          (std::sin(phase * a) + std::sin(phase * b + 1.3) + std::sin(phase * c + 2.9)) / 3.0);
    };
    // Assigned, not added: with noise on, this replaces any position correction an extension set
    // at Body or Aim. The averaged sines keep each axis within noiseAmplitude.
    state_.positionCorrection = noiseAmplitude * Vec3(sway(1.0, 2.31, 3.77), sway(1.13, 2.71, 4.19),
                                                      sway(0.87, 1.93, 3.41));
  }
  RunExtensions(RigStage::Noise, deltaTime);

  if (lens) state_.lens = *lens;
  RunExtensions(RigStage::Finalize, deltaTime);

  hasPrevious_ = true;
  return state_;
}

void RigCamera::RunExtensions(RigStage stage, float deltaTime) {
  const auto& components = Object().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* extension = dynamic_cast<RigExtension*>(components[i].get());
    if (!extension || !extension->IsAlive() || !extension->IsActiveAndEnabled()) continue;
    // Caught per extension, so the others still run; whatever the failing one had already written
    // to state_ stays.
    try {
      extension->PostPipelineStage(*this, stage, state_, deltaTime);
    } catch (...) {
      GetEngine().ReportFailure(TypeName(typeid(*extension)) + ".PostPipelineStage",
                                std::current_exception());
    }
  }
}

}  // namespace thumparo
