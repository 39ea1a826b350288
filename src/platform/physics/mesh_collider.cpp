/*
 * Builds fresh shared mesh data from the given arrays and describes it by a raw pointer, valid
 * only while something still holds that mesh.
 */
#include "platform/physics/mesh_collider.h"

namespace thumparo {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<MeshColliderData>();
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.mesh = mesh_.get();
  shape.convex = convex;
  return shape;
}

}  // namespace thumparo
