// A rig camera ("virtual camera"): a recipe for where the real camera should be. It does not draw;
// the RigBrain on the real camera runs the pipeline of the live rig camera (the active one with
// the highest priority; the most recently enabled among equals) once per frame and copies the
// result onto the camera.
//
// Pipeline, in order, each stage followed by the extensions' hook:
//   Body      places the camera: at follow's position + followOffset (world axes), closing the gap
//             with time constant `damping` (0 snaps); without a follow target, at the rig
//             camera's own position
//   Aim       orients it: towards lookAt (world up stays up), smoothed by `aimDamping`; without a
//             target, the rig camera's own rotation
//   Noise     a gentle handheld sway of `noiseAmplitude` metres at `noiseFrequency` Hz
//   Finalize  the lens (the rig's own when set, else the camera's); the last chance to adjust
// The rig camera's own transform is never written.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/camera/camera_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/render_list.h"

namespace thumparo {

class Transform;

class RigCamera final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  Ref<Transform> follow;
  Vec3 followOffset{0, 0, 0};
  Ref<Transform> lookAt;
  float damping = 0.0f;     // seconds
  float aimDamping = 0.0f;  // seconds
  int priority = 10;
  std::optional<Lens> lens;
  float noiseAmplitude = 0.0f;
  float noiseFrequency = 0.5f;

  // Runs the pipeline for a frame of `deltaTime` seconds, starting from `cameraLens`.
  const CameraState& UpdatePipeline(float deltaTime, const Lens& cameraLens);
  const CameraState& State() const { return state_; }
  // The next update places the camera without damping (after a cut to this rig camera).
  void ForgetPrevious() { hasPrevious_ = false; }
  uint64_t ActivationOrder() const { return activationOrder_; }

 private:
  void RunExtensions(RigStage stage, float deltaTime);

  CameraState state_;
  bool hasPrevious_ = false;
  double noiseTime_ = 0;
  uint64_t activationOrder_ = 0;
  RenderListSlot listSlot_;
};

}  // namespace thumparo
