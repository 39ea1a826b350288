// Signed distances for painting pictures in code: negative inside a shape, positive outside, in
// the picture's own units. Coverage() turns a distance into an anti-aliased pixel share, and a
// Layers stack composes coloured shapes bottom first, like paint.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "platform/math/math.h"

namespace thumparo::sdf {

inline float Circle(Vec2 p, Vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

// A box of half extents `half` with corners rounded by `radius`.
inline float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A line from a to b, `radius` thick on each side, with round ends.
inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

inline float Ring(Vec2 p, Vec2 centre, float radius, float halfWidth) {
  return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

inline float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Scaled circle: close enough for the small eyes and note heads drawn with it.
  const Vec2 q = (p - centre) / radii;
  return (glm::length(q) - 1) * std::min(radii.x, radii.y);
}

// A closed polygon, corners in order.
inline float Polygon(Vec2 p, std::span<const Vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}
inline float Polygon(Vec2 p, std::initializer_list<Vec2> v) {
  return Polygon(p, std::span<const Vec2>(v.begin(), v.size()));
}

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
inline float Subtract(float a, float b) {
  return std::max(a, -b);
}

// The share of a pixel `pixel` wide that a shape at distance `d` covers.
inline float Coverage(float d, float pixel) {
  return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

// Straight-alpha "over" composition. Clear pixels take the colour of the nearest shape, so
// filtering at the edges blends into the outline, not into some unrelated colour.
class Layers {
 public:
  explicit Layers(float pixel) : pixel_(pixel) {}

  void Paint(float distance, Color color) {
    if (alpha_ < 1e-6f && distance < nearest_) {
      nearest_ = distance;
      rgb_ = Vec3(color);
    }
    Blend(color, Coverage(distance, pixel_));
  }
  void Blend(Color color, float share) {
    const float a = color.a * share;
    const float outA = a + alpha_ * (1 - a);
    if (outA > 1e-6f) rgb_ = (Vec3(color) * a + rgb_ * alpha_ * (1 - a)) / outA;
    alpha_ = outA;
  }
  Color Result() const { return {rgb_, alpha_}; }
  float Pixel() const { return pixel_; }

 private:
  float pixel_;
  Vec3 rgb_{1, 1, 1};
  float alpha_ = 0;
  float nearest_ = 1e9f;
};

}  // namespace thumparo::sdf
