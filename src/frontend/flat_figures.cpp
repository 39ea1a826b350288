#include "frontend/flat_figures.h"

#include <algorithm>
#include <cmath>

namespace thumparo {

namespace {

// How far a corner's normal leans from the eye towards the rim: a round part's silhouette faces
// sideways, its middle the eye.
const float kLeanSin = std::sin(glm::radians(60.0f));
const float kLeanCos = std::cos(glm::radians(60.0f));
// A hexagon as large in area as the circle through the part's width.
const float kHexagonGrowth = std::sqrt(3.14159265f / (1.5f * std::sqrt(3.0f)));

}  // namespace

std::array<PartOutline, kHumanoidPartCount> HumanoidOutlines() {
  std::array<PartOutline, kHumanoidPartCount> outlines;
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    const Mesh mesh = BuildHumanoidPart(static_cast<HumanoidPart>(i));
    Vec3 low(1e9f), high(-1e9f);
    for (const Vec3& p : mesh.positions) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    outlines[i] = {low.y, high.y, 0.5f * (high.x - low.x), 0.5f * (high.z - low.z)};
  }
  return outlines;
}

void WriteFlatPart(const PartOutline& outline, const Mat4& world, const Vec3& eye, float* vertices,
                   uint32_t* indices, uint32_t first) {
  const Vec3 bottom = Vec3(world * Vec4(0, outline.bottom, 0, 1));
  const Vec3 top = Vec3(world * Vec4(0, outline.top, 0, 1));
  const Vec3 axis = top - bottom;
  const float length = glm::length(axis);
  const Vec3 along = length > 1e-6f ? axis / length : Vec3(0, 1, 0);
  const Vec3 toEye = eye - 0.5f * (bottom + top);
  const Vec3 facing = glm::length(toEye) > 1e-6f ? glm::normalize(toEye) : Vec3(0, 0, -1);
  // Up the outline as the eye sees the part; a part seen end-on stands upright.
  Vec3 up = along - facing * glm::dot(along, facing);
  if (glm::length(up) < 1e-4f) up = Vec3(0, 1, 0) - facing * facing.y;
  if (glm::length(up) < 1e-4f) up = glm::cross(facing, Vec3(1, 0, 0));
  up = glm::normalize(up);
  const Vec3 side = glm::cross(facing, up);
  // How wide the part's cross-section looks across the eye's view.
  const float across = std::sqrt(std::pow(outline.halfX * glm::dot(Vec3(world[0]), side), 2.0f) +
                                 std::pow(outline.halfZ * glm::dot(Vec3(world[2]), side), 2.0f));
  // The rounded ends are as deep as the part is wide, or meet in the middle of a short one.
  const float inset = std::min(across, 0.5f * length);
  const Vec3 lowEnd = bottom + along * inset, highEnd = top - along * inset;
  const float radius = across * kHexagonGrowth;
  const float half = 0.5f * radius, wide = 0.8660254f * radius;
  struct Corner {
    Vec3 at;
    float outUp, outSide;  // the way out from the middle, in the outline's plane
    Vec2 uv;
  };
  const Corner corners[kFlatPartVertices] = {
      {lowEnd - up * radius, -1, 0, {0.5f, 0}},
      {lowEnd - up * half - side * wide, -0.5f, -0.8660254f, {0.25f, 0.1f}},
      {lowEnd - up * half + side * wide, -0.5f, 0.8660254f, {0.75f, 0.1f}},
      {highEnd + up * half - side * wide, 0.5f, -0.8660254f, {0.25f, 0.9f}},
      {highEnd + up * half + side * wide, 0.5f, 0.8660254f, {0.75f, 0.9f}},
      {highEnd + up * radius, 1, 0, {0.5f, 1}},
  };
  for (const Corner& corner : corners) {
    const Vec3 normal = facing * kLeanCos + (up * corner.outUp + side * corner.outSide) * kLeanSin;
    *vertices++ = corner.at.x;
    *vertices++ = corner.at.y;
    *vertices++ = corner.at.z;
    *vertices++ = normal.x;
    *vertices++ = normal.y;
    *vertices++ = normal.z;
    *vertices++ = corner.uv.x;
    *vertices++ = corner.uv.y;
  }
  // up x side points at the eye; in this left-handed world a triangle wound towards the viewer
  // turns the other way.
  const uint32_t order[kFlatPartIndices] = {0, 2, 1, 1, 2, 4, 1, 4, 3, 3, 4, 5};
  for (const uint32_t corner : order) *indices++ = first + corner;
}

}  // namespace thumparo
