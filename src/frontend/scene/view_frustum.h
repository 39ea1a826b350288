// The view volume of a camera, for the renderer's sphere tests; how far the camera draws; and the
// largest axis scale of a world matrix (how much a bounding sphere grows under it).
#pragma once

#include <algorithm>
#include <array>

#include "platform/math/math.h"

namespace thumparo {

// The six planes of the view volume of a view-projection matrix.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// The far plane to draw with: the camera's own, brought in to the fog's end when there is fog.
// Beyond it a surface is all fog colour, which the sky's horizon shows anyway, and leaving it out
// spares drawing every crowd member down the track.
inline float DrawDistance(float nearPlane, float farPlane, bool fog, float fogEnd) {
  if (!fog || !(fogEnd > nearPlane)) return farPlane;
  return std::min(farPlane, fogEnd);
}

inline float LargestScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace thumparo
