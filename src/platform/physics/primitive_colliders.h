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
  Vec3 size{1, 1, 1};

  ColliderShape Shape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  float radius = 0.5f;
  float height = 2;  // end to end; a height below twice the radius makes a sphere
  int axis = Y;

  ColliderShape Shape() const override;
};

}  // namespace thumparo
