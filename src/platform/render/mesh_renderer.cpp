#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/core/time.h"

namespace thumparo {

void MeshRenderer::OnCreate() {
  madeAt_ = GetTime().time;
}

Quat MeshRenderer::TurnAt(double time) const {
  if (turnSpeed == 0 || time <= madeAt_) return kIdentityRotation;
  // Whole turns dropped in double, so a gem that has turned for an hour is as exact as a new one.
  const double degrees = std::fmod(static_cast<double>(turnSpeed) * (time - madeAt_), 360.0);
  return QuatFromEuler(Vec3(0, static_cast<float>(degrees), 0));
}

}  // namespace thumparo
