// The world box around a collider's shape (boxes, capsules, spheres and convex hulls), from its
// transform as it stands: a pure function of the shape, `center` and the world matrix.
#pragma once

#include "platform/math/math.h"

namespace thumparo {

class Collider;

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
};

Bounds WorldBounds(const Collider& collider);

}  // namespace thumparo
