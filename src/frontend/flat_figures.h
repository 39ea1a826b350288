// Figures too small on the screen for their roundness to show: each part drawn as one flat outline
// turned to the eye, a six-cornered capsule (a hexagon for the head) as wide and as long as the
// part looks from there. Its normals lean out from the eye towards its rim, so it lights and rims
// as the round part would. Pure functions: the same part, place and eye give the same outline.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/meshes.h"
#include "platform/math/math.h"

namespace thumparo {

// A part's extent in its own space: along y from `bottom` to `top`, `halfX` and `halfZ` across.
struct PartOutline {
  float bottom = 0, top = 0;
  float halfX = 0, halfZ = 0;
};

// The outlines of the full-detail parts, from their bounds.
std::array<PartOutline, kHumanoidPartCount> HumanoidOutlines();

inline constexpr size_t kFlatPartVertices = 6;
inline constexpr size_t kFlatPartIndices = 12;

// Writes the part whose own space `world` places, seen from `eye`: kFlatPartVertices vertices of
// eight floats (position, normal, uv) at `vertices`, and kFlatPartIndices indices, counting from
// `first`, at `indices`. Triangles wind counter-clockwise seen from the eye.
void WriteFlatPart(const PartOutline& outline, const Mat4& world, const Vec3& eye, float* vertices,
                   uint32_t* indices, uint32_t first);

}  // namespace thumparo
