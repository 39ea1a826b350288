/*
 * Implements the blending, saturating and rotation helpers. Each blend passes its fraction through
 * Clamp01, so a t outside 0 to 1 lands on an endpoint. SlerpVectors and FromToRotation treat a
 * length below 1e-6 as having no direction. QuatFromEuler and EulerFromQuat rely on the same
 * rotation order, so neither can change alone.
 */
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace thumparo {

bool ColorsMatch(const Color& a, const Color& b) {
  const Color d = a - b;
  return glm::dot(d, d) < 9.99999944e-11f;
}

int AddSaturating(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both numbers have the same sign, so the sign of b tells which limit
  // was passed.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float from, float to, float t) {
  return from + (to - from) * Clamp01(t);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test guards the division below when maxDelta is negative and the points coincide.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

Vec3 SlerpVectors(const Vec3& from, const Vec3& to, float t) {
  t = Clamp01(t);
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
  const Vec3 fromDir = from / fromLength;
  const Vec3 toDir = to / toLength;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float cosAngle = std::clamp(glm::dot(fromDir, toDir), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  const float length = fromLength + (toLength - fromLength) * t;
  // Nearly parallel directions have a cross product too short to give a reliable axis, so they are
  // blended linearly.
  if (angle < 1e-5f) return glm::normalize(fromDir + (toDir - fromDir) * t) * length;
  // Rotate about the axis perpendicular to both; opposite directions pick any perpendicular axis.
  Vec3 axis = glm::cross(fromDir, toDir);
  // The x axis serves unless fromDir lies along it; then y does.
  if (glm::length(axis) < 1e-6f) {
    axis = glm::cross(fromDir, Vec3(1, 0, 0));
    if (glm::length(axis) < 1e-6f) axis = glm::cross(fromDir, Vec3(0, 1, 0));
  }
  const Quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  // From (2,0,0) to (0,4,0) at t 0.5 the turn is 45 degrees and the length 3, giving about (2.12,
  // 2.12, 0).
  return (turn * fromDir) * length;
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength < 1e-6f || toLength < 1e-6f) return kIdentityRotation;
  return glm::rotation(from / fromLength, to / toLength);
}

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  // The rightmost factor acts first.
  return qy * qx * qz;
}

namespace {
// Maps -90 to 270. A tiny negative angle plus 360 can round to 360 itself, so values that close to
// a full turn become 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vec3 EulerFromQuat(const Quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are column-major, so element (row r, column c) is m[c][r].
  const Mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  // With x near 90 or -90 degrees, y and z turn about the same line; z then stays 0 and y takes
  // the whole turn.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat SlerpRotations(const Quat& from, const Quat& to, float t) {
  return glm::slerp(from, to, Clamp01(t));
}

}  // namespace thumparo
