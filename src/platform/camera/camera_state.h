// What a rig camera computes each frame, stage by stage, before the brain puts it on the real
// camera: a raw pose (placed by the Body stage, turned by the Aim stage), corrections on top of
// it (the Noise stage's shake) and the lens.
#pragma once

#include "platform/math/math.h"

namespace thumparo {

// In pipeline order.
enum class RigStage { Body, Aim, Noise, Finalize };

struct Lens {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
};

struct CameraState {
  Vec3 rawPosition{0, 0, 0};
  Quat rawOrientation{kIdentityRotation};
  Vec3 positionCorrection{0, 0, 0};
  Quat orientationCorrection{kIdentityRotation};
  Lens lens;

  Vec3 FinalPosition() const { return rawPosition + positionCorrection; }
  Quat FinalOrientation() const { return rawOrientation * orientationCorrection; }
};

}  // namespace thumparo
