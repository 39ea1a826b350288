#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace thumparo {
namespace {

struct WindowCase {
  const char* name;
  int width;
  int height;
  float scale;
  Vec2 offset;  // where the reference rectangle's bottom-left corner lands
};
void PrintTo(const WindowCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class CanvasMappingTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CanvasMappingTest, FitsTheReferenceUniformlyAndCentred) {
  const WindowCase& window = GetParam();
  const Canvas canvas;
  const CanvasMapping mapping = canvas.MappingFor(window.width, window.height);
  EXPECT_FLOAT_EQ(canvas.ScaleFor(window.width, window.height), window.scale);
  EXPECT_NEAR(mapping.offset.x, window.offset.x, 1e-3);
  EXPECT_NEAR(mapping.offset.y, window.offset.y, 1e-3);

  // The reference corners land inside the window, and back again.
  const Vec2 top = canvas.CanvasToScreen({1080, 1920}, window.width, window.height);
  EXPECT_LE(top.x, std::max(window.width, 1) + 1e-3);
  EXPECT_LE(top.y, std::max(window.height, 1) + 1e-3);
  const Vec2 middle{540, 960};
  const Vec2 back = canvas.ScreenToCanvas(
      canvas.CanvasToScreen(middle, window.width, window.height), window.width, window.height);
  EXPECT_NEAR(back.x, middle.x, 1e-2);
  EXPECT_NEAR(back.y, middle.y, 1e-2);

  // A touch on a bar lands outside the canvas.
  if (window.offset != Vec2(0, 0)) {
    const Vec2 inBar = window.offset.x > 0 ? Vec2(window.offset.x * 0.5f, window.height * 0.5f)
                                           : Vec2(window.width * 0.5f, window.offset.y * 0.5f);
    const Vec2 point = canvas.ScreenToCanvas(inBar, window.width, window.height);
    EXPECT_TRUE(point.x < 0 || point.y < 0) << point.x << ", " << point.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasMappingTest,
    ::testing::Values(WindowCase{"Reference", 1080, 1920, 1.0f, {0, 0}},
                      WindowCase{"HalfSize", 540, 960, 0.5f, {0, 0}},
                      WindowCase{"TallPhone", 1080, 2400, 1.0f, {0, 240}},
                      WindowCase{"WideTablet", 1440, 1920, 1.0f, {180, 0}},
                      WindowCase{"LandscapeDesktop", 1920, 1080, 0.5625f, {656.25f, 0}},
                      WindowCase{"Collapsed", 0, 0, 1.0f / 1920, {0.5f - 1080.0f / 3840, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace thumparo
