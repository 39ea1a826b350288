#include "frontend/scene/flat_figures.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace thumparo {

namespace {

// How far a corner's normal leans from the eye towards the rim: a round part's silhouette faces
// sideways, its middle the eye.
const float kLeanSin = std::sin(glm::radians(60.0f));
const float kLeanCos = std::cos(glm::radians(60.0f));
// A hexagon as large in area as the circle through the part's width.
const float kHexagonGrowth = std::sqrt(3.14159265f / (1.5f * std::sqrt(3.0f)));

// up x side points at the eye; in this left-handed world a triangle wound towards the viewer turns
// the other way.
constexpr uint32_t kHexagon[] = {0, 2, 1, 1, 2, 4, 1, 4, 3, 3, 4, 5};
constexpr uint32_t kStrip[] = {0, 1, 3, 0, 3, 2};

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
    const auto part = static_cast<HumanoidPart>(i);
    outlines[i] = {low.y, high.y, 0.5f * (high.x - low.x), 0.5f * (high.z - low.z),
                   part == HumanoidPart::Body || part == HumanoidPart::Head};
  }
  return outlines;
}

FlatPartSize SizeOf(const PartOutline& outline) {
  return outline.rounded ? FlatPartSize{6, 12} : FlatPartSize{4, 6};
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
  struct Corner {
    Vec3 at;
    float outUp, outSide;  // the way out from the middle, in the outline's plane
    Vec2 uv;
  };
  Corner corners[6];
  std::span<const uint32_t> order;
  if (outline.rounded) {
    const float radius = across * kHexagonGrowth;
    const float half = 0.5f * radius, wide = 0.8660254f * radius;
    corners[0] = {lowEnd - up * radius, -1, 0, {0.5f, 0}};
    corners[1] = {lowEnd - up * half - side * wide, -0.5f, -0.8660254f, {0.25f, 0.1f}};
    corners[2] = {lowEnd - up * half + side * wide, -0.5f, 0.8660254f, {0.75f, 0.1f}};
    corners[3] = {highEnd + up * half - side * wide, 0.5f, -0.8660254f, {0.25f, 0.9f}};
    corners[4] = {highEnd + up * half + side * wide, 0.5f, 0.8660254f, {0.75f, 0.9f}};
    corners[5] = {highEnd + up * radius, 1, 0, {0.5f, 1}};
    order = kHexagon;
  } else {
    const Vec3 low = lowEnd - up * across, high = highEnd + up * across;
    corners[0] = {low - side * across, 0, -1, {0.25f, 0}};
    corners[1] = {low + side * across, 0, 1, {0.75f, 0}};
    corners[2] = {high - side * across, 0, -1, {0.25f, 1}};
    corners[3] = {high + side * across, 0, 1, {0.75f, 1}};
    order = kStrip;
  }
  for (size_t c = 0; c < SizeOf(outline).vertices; ++c) {
    const Corner& corner = corners[c];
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
  for (const uint32_t corner : order) *indices++ = first + corner;
}

}  // namespace thumparo
