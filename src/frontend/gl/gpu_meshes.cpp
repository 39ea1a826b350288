/*
 * Packs meshes from main memory into interleaved GL buffers and hands out the results for drawing.
 * Initialize() fills the fixed shapes through Upload(), and their lookups then only read them;
 * Custom() runs the same Upload() on demand and keeps what it made under the mesh's address. The
 * meshes held here own their GL names, and a copied GpuMesh shares them, so a copy must not be
 * released as well.
 */
#include "frontend/gl/gpu_meshes.h"

#include <algorithm>
#include <vector>

namespace thumparo {

// With four-byte floats a vertex takes 32 bytes: position at byte 0, normal at 12, uv at 24.
void SetMeshVertexLayout() {
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
}

void GpuMesh::Release() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vertices) glDeleteBuffers(1, &vertices);
  if (indices) glDeleteBuffers(1, &indices);
  // Zeroed names make a second Release() do nothing, which Custom() relies on for an entry it has
  // just created.
  vao = vertices = indices = 0;
}

GpuMeshes::~GpuMeshes() {
  for (auto& m : builtIns_) m.Release();
  for (auto& m : humanoid_) m.Release();
  blobDisc_.Release();
  bead_.Release();
  for (auto& [key, entry] : customs_) entry.gpu.Release();
}

void GpuMeshes::Initialize() {
  constexpr MeshKind kinds[] = {MeshKind::Box,      MeshKind::Sphere, MeshKind::Capsule,
                                MeshKind::Cylinder, MeshKind::Plane,  MeshKind::Ramp};
  // The order of `kinds` fixes the slots that BuiltIn() returns, so the two must change together.
  for (int i = 0; i < 6; ++i) builtIns_[i] = Upload(BuildBuiltIn(kinds[i]));
  for (int i = 0; i < kHumanoidPartCount; ++i)
    humanoid_[i] = Upload(BuildHumanoidPart(static_cast<HumanoidPart>(i)));
  blobDisc_ = Upload(BuildPlane());
  // A face's eyes are a few pixels across even near: a tenth of the built-in ball's triangles.
  bead_ = Upload(BuildSphere(12, 6));
}

const GpuMesh* GpuMeshes::BuiltIn(MeshKind kind) const {
  switch (kind) {
    case MeshKind::Box:
      return &builtIns_[0];
    case MeshKind::Sphere:
      return &builtIns_[1];
    case MeshKind::Capsule:
      return &builtIns_[2];
    case MeshKind::Cylinder:
      return &builtIns_[3];
    case MeshKind::Plane:
      return &builtIns_[4];
    case MeshKind::Ramp:
      return &builtIns_[5];
    case MeshKind::Custom:
      break;
  }
  return nullptr;
}

const GpuMesh* GpuMeshes::Custom(const MeshRef& mesh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  // An unordered_map keeps its elements in place when it grows, so pointers returned for other
  // meshes stay valid.
  auto& entry = customs_[mesh.get()];
  if (entry.gpu.vao && entry.source.lock() == mesh) return &entry.gpu;
  entry.gpu.Release();
  entry.source = mesh;
  Mesh copy = *mesh;
  if (copy.normals.empty()) {
    // Face normals spread over the vertices; the two-sided shading turns them to the viewer.
    copy.normals.assign(copy.positions.size(), Vec3(0));
    // Indices left over after the last whole triangle are ignored: with 7, t takes 0 and 3 only.
    for (size_t t = 0; t + 2 < copy.indices.size(); t += 3) {
      const Vec3 a = copy.positions[copy.indices[t]], b = copy.positions[copy.indices[t + 1]],
                 c = copy.positions[copy.indices[t + 2]];
      // The cross product's length is twice the triangle's area, so larger faces weigh more in a
      // shared vertex's normal.
      const Vec3 n = glm::cross(c - a, b - a);
      for (int k = 0; k < 3; ++k) copy.normals[copy.indices[t + k]] += n;
    }
    // A vertex in no triangle, or only in flat ones, has a zero sum that cannot be normalized, so
    // it points up.
    for (Vec3& n : copy.normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
  }
  entry.gpu = Upload(copy);
  return &entry.gpu;
}

GpuMesh GpuMeshes::Upload(const Mesh& mesh) {
  GpuMesh gpu;
  std::vector<float> data;
  data.reserve(mesh.positions.size() * 8);
  Vec3 low(1e30f), high(-1e30f);
  for (const Vec3& p : mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The centre is that of the bounding box, and the radius then reaches the farthest vertex: a
  // cube from -0.5 to 0.5 gives centre 0 and radius about 0.87.
  gpu.centre = mesh.positions.empty() ? Vec3(0) : (low + high) * 0.5f;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3& p = mesh.positions[i];
    const Vec3 n = mesh.normals.empty() ? Vec3(0, 1, 0) : mesh.normals[i];
    const Vec2 uv = mesh.uvs.empty() ? Vec2(0) : mesh.uvs[i];
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    gpu.radius = std::max(gpu.radius, glm::length(p - gpu.centre));
  }
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  SetMeshVertexLayout();
  glGenBuffers(1, &gpu.indices);
  // The vertex array remembers this binding, so it must be made while `vao` is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  // These advance once per instance, not per vertex; their pointers are not set here.
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  return gpu;
}

}  // namespace thumparo
