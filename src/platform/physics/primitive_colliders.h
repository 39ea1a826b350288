// The primitive colliders: box, sphere and capsule (see collider.h for what all colliders share).
//
// Under a scaled transform a box scales per axis; a sphere's radius takes the largest scale; a
// capsule's radius takes the larger of the two scales across its axis and its height the scale
// along it. Negative or non-finite values are errors: the absolute value (or 0) is used.
#pragma once

#include "platform/physics/collider.h"

namespace thumparo {

class BoxCollider : public Collider {
 public:
  ColliderField<Vec3> size{this, Vec3(1, 1, 1)};

  ColliderShape Shape() const override;
};

class SphereCollider : public Collider {
 public:
  ColliderField<float> radius{this, 0.5f};

  ColliderShape Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  ColliderField<float> radius{this, 0.5f};
  ColliderField<float> height{this, 2};  // end to end; below twice the radius makes a sphere
  ColliderField<int> axis{this, Y};

  ColliderShape Shape() const override;
};

}  // namespace thumparo
