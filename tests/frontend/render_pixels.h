// Reading drawn pictures in the render tests: colour distances, counting pixels near a colour,
// and keeping the picture of the running test as <THUMPARO_KEEP_RENDER>/<suite>.<test>.png when
// that variable names a folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/gl/frame_capture.h"
#include "platform/math/math.h"

namespace thumparo::testing {

inline Vec3 Rgb(const uint8_t* pixel) {
  return Vec3(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f);
}

inline float Distance(const uint8_t* pixel, const Color& color) {
  return glm::length(Rgb(pixel) - Vec3(color));
}

inline float Distance(const uint8_t* a, const uint8_t* b) {
  return glm::length(Rgb(a) - Rgb(b));
}

// How far the pixel is from the nearest colour between `from` and `to`.
inline float DistanceToSpan(const uint8_t* pixel, const Color& from, const Color& to) {
  const Vec3 a(from), ab = Vec3(to) - a;
  const float along = glm::dot(ab, ab) > 0 ? glm::dot(Rgb(pixel) - a, ab) / glm::dot(ab, ab) : 0;
  return glm::length(Rgb(pixel) - (a + ab * std::clamp(along, 0.0f, 1.0f)));
}

// Pixels in the rectangle [x0, x1) x [y0, y1) within `tolerance` of `color`.
inline int CountNear(const FramePixels& frame, int x0, int y0, int x1, int y1, const Color& color,
                     float tolerance) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Distance(frame.At(x, y), color) < tolerance) ++count;
  return count;
}

inline void KeepRender(const FramePixels& frame, const std::string& suffix = "") {
  const char* folder = std::getenv("THUMPARO_KEEP_RENDER");
  if (!folder || !*folder) return;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name() + suffix;
  std::replace(name.begin(), name.end(), '/', '_');
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::string error;
  if (!WritePng(frame, std::filesystem::path(folder) / (name + ".png"), error))
    ADD_FAILURE() << error;
}

}  // namespace thumparo::testing
