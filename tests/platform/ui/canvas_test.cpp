#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_test_scene.h"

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

struct ScreenCase {
  const char* name;
  int width;
  int height;
  Vec2 size;  // the canvas grown to the screen's shape
};

class ExpandingCanvas : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // A bar anchored to the top of the canvas and a button anchored to its bottom.
  UiRect& Anchored(testing::UiScene& ui, const char* name, Vec2 anchor, Vec2 position) {
    UiRect& rect = ui.Rect(name, {0, 0}, {400, 100});
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.Object().AddComponent<Image>();
    return rect;
  }
};

// Grown to the screen, the canvas leaves no bars: what hangs from its top edge is at the top of
// the screen and what stands on its bottom edge at the bottom, on tall and wide screens alike,
// and the pointer finds them there.
TEST_P(ExpandingCanvas, KeepsEdgeAnchoredWidgetsOnTheScreensEdges) {
  const ScreenCase& screen = GetParam();
  testing::UiScene ui(screen.width, screen.height);
  UiRect& top = Anchored(ui, "Top", {0.5f, 1}, {0, -100});
  UiRect& bottom = Anchored(ui, "Bottom", {0.5f, 0}, {0, 100});
  ui.canvas->SetExpandToScreen(true);
  EXPECT_NEAR(ui.canvas->Size().x, screen.size.x, 0.5f);
  EXPECT_NEAR(ui.canvas->Size().y, screen.size.y, 0.5f);
  const float scale = ui.canvas->ScaleFor(screen.width, screen.height);
  UiSystem& system = ui.engine.GetUi();
  const Vec2 topOnScreen = system.ScreenPositionOf(top);
  const Vec2 bottomOnScreen = system.ScreenPositionOf(bottom);
  EXPECT_NEAR(topOnScreen.x, screen.width * 0.5f, 0.5f);
  EXPECT_NEAR(topOnScreen.y, screen.height - 100 * scale, 0.5f);
  EXPECT_NEAR(bottomOnScreen.y, 100 * scale, 0.5f);
  EXPECT_EQ(system.RaycastTarget(topOnScreen), &top.Object());
  EXPECT_EQ(system.RaycastTarget(bottomOnScreen), &bottom.Object());
  // Anchored positions are as they were set.
  EXPECT_NEAR(top.AnchoredPosition().y, -100, 1e-3f);
  EXPECT_NEAR(bottom.AnchoredPosition().y, 100, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExpandingCanvas,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920, {1080, 1920}},
                                           ScreenCase{"TallPhone", 1080, 2400, {1080, 2400}},
                                           ScreenCase{"TallSmallWindow", 405, 900, {1080, 2400}},
                                           ScreenCase{"WideTablet", 1440, 1920, {1440, 1920}},
                                           ScreenCase{
                                               "LandscapeDesktop", 1920, 1080, {3413.33f, 1920}}),
                         [](const auto& p) { return std::string(p.param.name); });

// When the window changes shape the canvas follows on the next frame; switched off it is the
// letterboxed reference again, with the widgets where the reference puts them.
TEST(ExpandingCanvasFit, FollowsTheScreenAndComesBack) {
  testing::UiScene ui(1080, 1920);
  UiRect& top = ui.Rect("Top", {0, 0}, {400, 100});
  top.SetAnchors({0.5f, 1}, {0.5f, 1});
  top.SetAnchoredPosition({0, -100});
  ui.canvas->SetExpandToScreen(true);
  ui.engine.SetScreenSize(1080, 2400);
  ui.engine.Step(1.0 / 60.0);
  EXPECT_NEAR(ui.engine.GetUi().ScreenPositionOf(top).y, 2300, 0.5f);
  ui.engine.SetScreenSize(540, 960);
  ui.engine.Step(1.0 / 60.0);
  EXPECT_NEAR(ui.engine.GetUi().ScreenPositionOf(top).y, 910, 0.5f);
  ui.engine.SetScreenSize(1080, 2400);
  ui.engine.Step(1.0 / 60.0);
  ui.canvas->SetExpandToScreen(false);
  EXPECT_EQ(ui.canvas->Size(), Canvas::kReferenceSize);
  // Letterboxed: 240 pixels of bar above the reference's top edge.
  EXPECT_NEAR(ui.engine.GetUi().ScreenPositionOf(top).y, 2400 - 240 - 100, 0.5f);
}

}  // namespace
}  // namespace thumparo
