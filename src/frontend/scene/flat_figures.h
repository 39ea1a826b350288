// Figures too small on the screen for their roundness to show: each part drawn as one flat outline
// turned to the eye, as wide and as long as the part looks from there: a six-cornered capsule for
// the body (a hexagon for the head), a strip for a limb, whose ends are too thin to show. Its
// normals lean out from the eye towards its rim, so it lights and rims as the round part would.
// Pure functions: the same part, place and eye give the same outline.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/scene/meshes.h"
#include "platform/math/math.h"

namespace thumparo {

// A part's extent in its own space: along y from `bottom` to `top`, `halfX` and `halfZ` across;
// `rounded` gives it the six-cornered outline, otherwise a strip.
struct PartOutline {
  float bottom = 0, top = 0;
  float halfX = 0, halfZ = 0;
  bool rounded = true;
};

// The outlines of the full-detail parts, from their bounds.
std::array<PartOutline, kHumanoidPartCount> HumanoidOutlines();

// How many vertices and indices the outline takes.
struct FlatPartSize {
  size_t vertices, indices;
};
FlatPartSize SizeOf(const PartOutline& outline);

// Writes the part whose own space `world` places, seen from `eye`: SizeOf(outline) vertices of
// eight floats (position, normal, uv) at `vertices`, and its indices, counting from `first`, at
// `indices`. Triangles wind counter-clockwise seen from the eye.
void WriteFlatPart(const PartOutline& outline, const Mat4& world, const Vec3& eye, float* vertices,
                   uint32_t* indices, uint32_t first);

}  // namespace thumparo
