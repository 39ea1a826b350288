/*
 * Each Shape() copies the collider's current fields into a plain description and leaves the
 * members its kind has no use for at their defaults; scale is not applied here.
 */
#include "platform/physics/primitive_colliders.h"

namespace thumparo {

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size;
  return shape;
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius;
  return shape;
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius;
  shape.height = height;
  shape.axis = axis;
  return shape;
}

}  // namespace thumparo
