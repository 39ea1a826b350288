// A collider made from a triangle list, or from the convex hull of a vertex list.
//
// A triangle mesh is a surface: it is hit on its triangles and holds nothing inside. It stays
// where its transform puts it; on a dynamic (non-kinematic) Body, which a surface cannot be, the
// convex hull of its vertices is used instead, with one error line. The data is shared, not
// copied, between colliders given the same MeshColliderData. Indices out of range, a count that
// is not a multiple of three, non-finite vertices or an empty mesh are error lines naming the
// object; bad triangles are dropped and a mesh with nothing usable stays out of the world.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"

namespace thumparo {

struct MeshColliderData {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle; unused for a convex hull
};

class MeshCollider : public Collider {
 public:
  ColliderField<bool> convex{this, false};  // true: the convex hull of the vertices

  void SetMesh(std::shared_ptr<const MeshColliderData> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
  }
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices = {});
  const std::shared_ptr<const MeshColliderData>& Mesh() const { return mesh_; }

  ColliderShape Shape() const override;

 private:
  std::shared_ptr<const MeshColliderData> mesh_;
};

}  // namespace thumparo
