/*
 * Merges low-detail figures into shared buffers, so that those with the same look form one mesh.
 * Begin empties the groups, Add moves each figure's parts into world space on the CPU and appends
 * them to the group for its look, and Upload joins the groups and gives each its index range. The
 * calls must come in that order, since a group's mesh describes the buffers only after Upload.
 */
#include "frontend/far_crowd.h"

#include <algorithm>

namespace thumparo {

namespace {

// Turns normals as the vertex shader does: the adjugate of the matrix's turning part.
glm::mat3 NormalTurn(const Mat4& m) {
  // Cross products of the columns equal the inverse transpose times the determinant, without a
  // division that a flattened part would break. Scaling x by 2 gives the diagonal 1, 2, 2, so the
  // normals are not unit length here.
  const glm::mat3 t(m);
  return glm::mat3(glm::cross(t[1], t[2]), glm::cross(t[2], t[0]), glm::cross(t[0], t[1]));
}

}  // namespace

FarCrowd::FarCrowd() {
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    // Slot 0 is Low and slot 1 is Lowest; Add picks by the same order.
    parts_[0][i] = BuildHumanoidPart(static_cast<HumanoidPart>(i), HumanoidDetail::Low);
    parts_[1][i] = BuildHumanoidPart(static_cast<HumanoidPart>(i), HumanoidDetail::Lowest);
  }
}

FarCrowd::~FarCrowd() {
  // The names stay 0 until an Upload has figures. After that, the GL context must still be current
  // here.
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void FarCrowd::Begin() {
  for (size_t g = 0; g < used_; ++g) {
    // Clearing keeps the vectors' capacity for the next round.
    groups_[g].vertices.clear();
    groups_[g].indices.clear();
  }
  used_ = 0;
  figures_ = 0;
}

void FarCrowd::Add(const FarLook& look, HumanoidDetail detail,
                   const std::array<Mat4, kHumanoidPartCount>& parts, float distance) {
  // Only the first used_ groups are searched; those beyond keep a look from an earlier round and
  // must not match.
  auto group = std::find_if(groups_.begin(), groups_.begin() + static_cast<std::ptrdiff_t>(used_),
                            [&look](const Group& g) { return g.look == look; });
  if (group == groups_.begin() + static_cast<std::ptrdiff_t>(used_)) {
    if (used_ == groups_.size()) groups_.emplace_back();
    // Taken afresh by index, because emplace_back can invalidate the iterator.
    group = groups_.begin() + static_cast<std::ptrdiff_t>(used_++);
    group->look = look;
    group->nearest = distance;
  }
  group->nearest = std::min(group->nearest, distance);
  ++figures_;
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    const Mesh& part = parts_[detail == HumanoidDetail::Lowest ? 1 : 0][i];
    const Mat4& world = parts[i];
    const glm::mat3 turn = NormalTurn(world);
    // Eight floats make a vertex: with 24 floats already in the group, first is 3 and the part's
    // index 0 becomes 3.
    const auto first = static_cast<uint32_t>(group->vertices.size() / 8);
    for (size_t v = 0; v < part.positions.size(); ++v) {
      const Vec3 p = Vec3(world * Vec4(part.positions[v], 1));
      const Vec3 n = turn * part.normals[v];
      const Vec2 uv = part.uvs[v];
      group->vertices.insert(group->vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    for (const uint32_t index : part.indices) group->indices.push_back(first + index);
  }
}

void FarCrowd::Upload() {
  if (used_ == 0) return;
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // The vertex array records this binding, so binding vao_ later brings the index buffer back
    // with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Attributes 3 to 8 advance once per instance, not per vertex; Upload sets no pointers for
    // them.
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  }
  // One pair of buffers for every group; a group's indices count from the start of them all.
  allVertices_.clear();
  allIndices_.clear();
  for (size_t g = 0; g < used_; ++g) {
    Group& group = groups_[g];
    // Shifts the group's indices past earlier groups: after 100 vertices, index 5 becomes 105.
    const auto base = static_cast<uint32_t>(allVertices_.size() / 8);
    group.mesh = GpuMesh{};
    group.mesh.vao = vao_;
    group.mesh.firstIndex = allIndices_.size();
    group.mesh.indexCount = static_cast<GLsizei>(group.indices.size());
    allVertices_.insert(allVertices_.end(), group.vertices.begin(), group.vertices.end());
    for (const uint32_t index : group.indices) allIndices_.push_back(base + index);
  }
  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, so it is made again before each upload.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(allVertices_.size() * sizeof(float)),
               allVertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(allIndices_.size() * sizeof(uint32_t)), allIndices_.data(),
               GL_STREAM_DRAW);
  glBindVertexArray(0);
}

}  // namespace thumparo
