/*
 * Grows an inside-out box over points of the collider's shape, each shifted by `center` and then
 * taken through the transform: a mesh gives its vertices, the other kinds the eight corners of a
 * local box.
 */
#include "platform/physics/world_bounds.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"

namespace thumparo {

Bounds WorldBounds(const Collider& collider) {
  const ColliderShape shape = collider.Shape();
  const Transform& transform = collider.GetTransform();
  const Vec3 center = collider.center;
  Bounds bounds{Vec3(1e9f), Vec3(-1e9f)};
  const auto take = [&](const Vec3& point) {
    const Vec3 world = transform.TransformPoint(point + center);
    bounds.min = glm::min(bounds.min, world);
    bounds.max = glm::max(bounds.max, world);
  };
  if (shape.kind == ColliderShape::Kind::Mesh && shape.mesh) {
    for (const Vec3& point : shape.mesh->vertices) take(point);
    return bounds;
  }
  Vec3 half = shape.size / 2.0f;
  if (shape.kind == ColliderShape::Kind::Sphere) half = Vec3(shape.radius);
  if (shape.kind == ColliderShape::Kind::Capsule) {
    half = Vec3(shape.radius);
    // Radius 0.5 and height 2 give 1 along the axis; a height below twice the radius leaves a
    // sphere's box.
    half[shape.axis] = std::max(shape.radius, shape.height / 2);
  }
  // Turned corners overstate round shapes: a sphere turned 45 degrees about z gets a box about
  // 1.41 times as wide in x and y.
  for (const float x : {-half.x, half.x})
    for (const float y : {-half.y, half.y})
      for (const float z : {-half.z, half.z}) take(Vec3(x, y, z));
  return bounds;
}

}  // namespace thumparo
