/*
 * Merges distant figures that share a look into one vertex and index list per look, then packs the
 * lists into a single pair of GL buffers. A frame runs Begin(), Add() for each figure, then
 * Upload(), which also fills in the mesh range that each group is drawn from. Add() numbers
 * vertices from the start of their group, and Upload() shifts those numbers to count from the
 * start of the shared buffer.
 */
#include "frontend/scene/far_crowd.h"

#include <algorithm>

namespace thumparo {

namespace {

// Turns normals as the vertex shader does: the adjugate of the matrix's turning part.
glm::mat3 NormalTurn(const Mat4& m) {
  // This equals the inverse transpose times the determinant, so normals keep their direction under
  // uneven scale without a division that a flattened part would break. A scale of (2, 1, 1) gives
  // (1, 2, 2). The results are not unit length.
  const glm::mat3 t(m);
  return glm::mat3(glm::cross(t[1], t[2]), glm::cross(t[2], t[0]), glm::cross(t[0], t[1]));
}

}  // namespace

FarCrowd::FarCrowd() : outlines_(HumanoidOutlines()) {
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    // Add() relies on this order: Low in row 0, Lowest in row 1.
    parts_[0][i] = BuildHumanoidPart(static_cast<HumanoidPart>(i), HumanoidDetail::Low);
    parts_[1][i] = BuildHumanoidPart(static_cast<HumanoidPart>(i), HumanoidDetail::Lowest);
    flatSize_.vertices += SizeOf(outlines_[i]).vertices;
    flatSize_.indices += SizeOf(outlines_[i]).indices;
  }
}

FarCrowd::~FarCrowd() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void FarCrowd::Begin() {
  // Groups past used_ were emptied by an earlier Begin(), so clearing the used ones leaves all of
  // them empty.
  for (size_t g = 0; g < used_; ++g) {
    groups_[g].vertices.clear();
    groups_[g].indices.clear();
  }
  used_ = 0;
  figures_ = 0;
}

void FarCrowd::Add(const FarLook& look, HumanoidDetail detail,
                   const std::array<Mat4, kHumanoidPartCount>& parts, float distance,
                   const Vec3& eye) {
  auto group = std::find_if(groups_.begin(), groups_.begin() + static_cast<std::ptrdiff_t>(used_),
                            [&look](const Group& g) { return g.look == look; });
  if (group == groups_.begin() + static_cast<std::ptrdiff_t>(used_)) {
    // Groups left over from earlier frames are taken up again with their memory. Growing the
    // vector may move it, so the iterator is worked out again afterwards.
    if (used_ == groups_.size()) groups_.emplace_back();
    group = groups_.begin() + static_cast<std::ptrdiff_t>(used_++);
    group->look = look;
    // Without this a reused group would keep an old distance: a leftover 20 would win over a first
    // figure at 35 in the minimum below.
    group->nearest = distance;
  }
  group->nearest = std::min(group->nearest, distance);
  ++figures_;
  if (detail == HumanoidDetail::Flat) return AddFlat(*group, parts, eye);
  const auto& shapes = parts_[detail == HumanoidDetail::Lowest ? 1 : 0];
  // Grown once to the figure's size and written in place: this runs for every vertex of the crowd.
  size_t vertexCount = 0, indexCount = 0;
  for (const Mesh& part : shapes) {
    vertexCount += part.positions.size();
    indexCount += part.indices.size();
  }
  size_t v = group->vertices.size();
  size_t x = group->indices.size();
  // Both lists must reach their full size before their data pointers are taken, as resizing may
  // move them.
  group->vertices.resize(v + vertexCount * 8);
  group->indices.resize(x + indexCount);
  float* out = group->vertices.data();
  uint32_t* indicesOut = group->indices.data();
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    const Mesh& part = shapes[i];
    const Mat4& world = parts[i];
    const glm::mat3 turn = NormalTurn(world);
    // Eight floats make a vertex, so v = 240 means this part's vertices start at number 30 in the
    // group.
    const auto first = static_cast<uint32_t>(v / 8);
    for (size_t k = 0; k < part.positions.size(); ++k, v += 8) {
      const Vec3 p = Vec3(world * Vec4(part.positions[k], 1));
      const Vec3 n = turn * part.normals[k];
      const Vec2 uv = part.uvs[k];
      out[v] = p.x;
      out[v + 1] = p.y;
      out[v + 2] = p.z;
      out[v + 3] = n.x;
      out[v + 4] = n.y;
      out[v + 5] = n.z;
      out[v + 6] = uv.x;
      out[v + 7] = uv.y;
    }
    for (const uint32_t index : part.indices) indicesOut[x++] = first + index;
  }
}

void FarCrowd::AddFlat(Group& group, const std::array<Mat4, kHumanoidPartCount>& parts,
                       const Vec3& eye) {
  size_t v = group.vertices.size();
  size_t x = group.indices.size();
  group.vertices.resize(v + flatSize_.vertices * 8);
  group.indices.resize(x + flatSize_.indices);
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    // The group's lists were sized from the same SizeOf() sums, so stepping by each part's size
    // ends exactly at their end.
    WriteFlatPart(outlines_[i], parts[i], eye, group.vertices.data() + v, group.indices.data() + x,
                  static_cast<uint32_t>(v / 8));
    v += SizeOf(outlines_[i]).vertices * 8;
    x += SizeOf(outlines_[i]).indices;
  }
}

void FarCrowd::Upload() {
  // Until a first figure is added no GL objects are made, and a frame without figures leaves the
  // buffers as they were.
  if (used_ == 0) return;
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records the layout and the index buffer binding, so it has to be bound
    // before either is set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    SetMeshVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // These six advance once per instance, matching the 24 floats of an Instance: four columns of
    // the matrix and two colours. Their pointers are not set here.
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  }
  // One pair of buffers for every group; a group's indices count from the start of them all.
  // The vertices go up group by group, without gathering them first.
  size_t vertexFloats = 0;
  allIndices_.clear();
  for (size_t g = 0; g < used_; ++g) {
    Group& group = groups_[g];
    // The vertices of all earlier groups: after groups of 300 and 500 vertices the third starts at
    // 800. The upload below must keep the same group order.
    const auto base = static_cast<uint32_t>(vertexFloats / 8);
    group.mesh = GpuMesh{};
    group.mesh.vao = vao_;
    group.mesh.firstIndex = allIndices_.size();
    group.mesh.indexCount = static_cast<GLsizei>(group.indices.size());
    vertexFloats += group.vertices.size();
    const size_t at = allIndices_.size();
    allIndices_.resize(at + group.indices.size());
    for (size_t i = 0; i < group.indices.size(); ++i) allIndices_[at + i] = base + group.indices[i];
  }
  // Bound again so that the index upload below goes to this vertex array's own index buffer.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Passing no data asks for fresh storage, so the driver need not wait for draws still reading
  // the last frame's vertices.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexFloats * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  size_t offset = 0;
  for (size_t g = 0; g < used_; ++g) {
    const std::vector<float>& vertices = groups_[g].vertices;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(float)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data());
    offset += vertices.size();
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(allIndices_.size() * sizeof(uint32_t)), allIndices_.data(),
               GL_STREAM_DRAW);
  glBindVertexArray(0);
}

}  // namespace thumparo
