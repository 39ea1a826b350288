// The far crowd: figures small on the screen, posed here on the CPU in their lower-detail parts
// (the tiniest as flat outlines turned to the eye, flat_figures.h) and merged into one mesh for
// each look they share (shader, texture, colours), so a crowd of any size down the track costs a
// draw per look instead of six instances per figure. The merged vertices are in world space: each
// group draws once with an identity model matrix. Begin() forgets the last frame's figures (keeping
// the memory); Upload() needs the GL context current, as does the destructor.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "frontend/gl/gl.h"
#include "frontend/gl/gpu_meshes.h"
#include "frontend/scene/flat_figures.h"
#include "frontend/scene/meshes.h"
#include "platform/math/math.h"
#include "platform/render/mesh.h"

namespace thumparo {

// What figures must share to be merged.
struct FarLook {
  int kind = 0;
  GLuint texture = 0;
  Vec4 tiling{1, 1, 0, 0};
  bool blended = false;
  Color color{1, 1, 1, 1};
  Color shadow{0, 0, 0, 1};
  bool operator==(const FarLook&) const = default;
};

class FarCrowd {
 public:
  FarCrowd();
  ~FarCrowd();
  FarCrowd(const FarCrowd&) = delete;
  FarCrowd& operator=(const FarCrowd&) = delete;

  void Begin();
  // A figure in `detail` (Low, Lowest or Flat) whose parts stand at `parts` in the world,
  // `distance` from the eye at `eye`.
  void Add(const FarLook& look, HumanoidDetail detail,
           const std::array<Mat4, kHumanoidPartCount>& parts, float distance, const Vec3& eye);
  // Puts this frame's merged meshes into the GL buffers.
  void Upload();

  struct Group {
    FarLook look;
    float nearest = 0;
    GpuMesh mesh;                 // a range of the shared buffers, valid until the next Upload()
    std::vector<float> vertices;  // position, normal, uv, as GpuMesh lays them out
    std::vector<uint32_t> indices;
  };
  // The groups of this frame, in the order their looks were first met.
  std::span<const Group> Groups() const { return {groups_.data(), used_}; }
  int Figures() const { return figures_; }

 private:
  void AddFlat(Group& group, const std::array<Mat4, kHumanoidPartCount>& parts, const Vec3& eye);

  std::array<std::array<Mesh, kHumanoidPartCount>, 2> parts_;  // Low, Lowest
  std::array<PartOutline, kHumanoidPartCount> outlines_;
  FlatPartSize flatSize_{0, 0};  // of a whole flat figure
  std::vector<Group> groups_;    // the first used_ are this frame's
  size_t used_ = 0;
  int figures_ = 0;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<uint32_t> allIndices_;
};

}  // namespace thumparo
