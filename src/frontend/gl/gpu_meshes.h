// The meshes the scene renderer draws, in GL buffers: the built-in shapes, the parts of the
// humanoid figure, the blob-shadow disc, a small ball for faces and the renderers' custom meshes. A
// custom mesh is uploaded the first time it is drawn (with normals worked out when it has none) and
// again when a different mesh object takes its place. Initialize() and the destructor need the GL
// context current.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "frontend/gl/gl.h"
#include "frontend/scene/meshes.h"
#include "platform/math/math.h"
#include "platform/render/mesh.h"

namespace thumparo {

// A mesh in GL buffers, with the vertex layout the surface shader reads (position, normal, uv;
// attributes 3 to 8 are the per-instance ones).
struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  size_t firstIndex = 0;  // where its indices start, when it is a range of shared buffers
  float radius = 0;       // bounding sphere about `centre`, for culling
  Vec3 centre{0, 0, 0};

  void Release();
};

// Points attributes 0 to 2 of the bound vertex array at the bound vertex buffer, laid out as
// every mesh is: position, normal and uv, eight floats a vertex.
void SetMeshVertexLayout();

class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  void Initialize();

  // Null for MeshKind::Custom.
  const GpuMesh* BuiltIn(MeshKind kind) const;
  // Null for a missing or empty mesh.
  const GpuMesh* Custom(const MeshRef& mesh);
  const GpuMesh& Humanoid(int part) const { return humanoid_[static_cast<size_t>(part)]; }
  const GpuMesh& BlobDisc() const { return blobDisc_; }
  // A ball as the built-in sphere is, in fewer triangles: for the small pieces of a face.
  const GpuMesh& Bead() const { return bead_; }

 private:
  static GpuMesh Upload(const Mesh& mesh);

  struct CustomEntry {
    std::weak_ptr<const Mesh> source;
    GpuMesh gpu;
  };
  std::array<GpuMesh, 6> builtIns_;
  std::array<GpuMesh, kHumanoidPartCount> humanoid_;
  GpuMesh blobDisc_;
  GpuMesh bead_;
  std::unordered_map<const Mesh*, CustomEntry> customs_;
};

}  // namespace thumparo
