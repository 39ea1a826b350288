// Vectors, rotations and colours of the world, and the few helpers the game needs on top of GLM.
//
// World axes: x to the right, y up, z forward along the track (a left-handed frame, as the
// renderer draws it). Euler angles are in degrees and apply z first, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace thumparo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

// RGBA, each channel 0..1.
using Color = glm::vec4;

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

inline constexpr Quat kIdentityRotation{1, 0, 0, 0};

// Two colours match when the squared distance of their four channels is below 1e-10.
bool ColorsMatch(const Color& a, const Color& b);

float Clamp01(float value);
// a + b, held at the int limits instead of wrapping: counters that only grow stay at the top.
int AddSaturating(int a, int b);
float Lerp(float from, float to, float t);  // t is clamped to [0, 1]

// Moves `current` towards `target` by at most `maxDelta`, never overshooting.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

// Interpolates two vectors as directions from the origin: the direction turns by the fraction t
// of the angle between them and the length changes linearly. t is clamped to [0, 1].
Vec3 SlerpVectors(const Vec3& from, const Vec3& to, float t);

// The shortest rotation that turns direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);

// Rotations from and to Euler angles in degrees (z, then x, then y). EulerFromQuat returns each
// angle in [0, 360).
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& rotation);

// Spherical interpolation of rotations; t is clamped to [0, 1].
Quat SlerpRotations(const Quat& from, const Quat& to, float t);

}  // namespace thumparo
