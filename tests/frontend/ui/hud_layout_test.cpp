// The level's heads-up display on screens of other shapes than the phone it was laid out for:
// the level label stays at the top edge, the pause button and the diamond counter in the top
// corners and the rainbow flash covers the whole screen, on tall and wide screens alike.
#include <gtest/gtest.h>

#include <string>

#include "frontend/render_level_scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace thumparo {
namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

class HudLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  static const UiRect& Rect(Engine& engine, const char* name) {
    const SceneObject* object = engine.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<UiRect>();
  }
};

TEST_P(HudLayout, KeepsToTheEdgesOfTheScreen) {
  const ScreenCase& screen = GetParam();
  testing::RunningLevel level("1", screen.width, screen.height);
  ASSERT_TRUE(level.Loaded());
  level.StartAndRun(10);
  Engine& engine = level.GetEngine();
  const UiSystem& ui = engine.GetUi();
  const float scale = CanvasMapping::Fit(Canvas::kReferenceSize, screen.width, screen.height).scale;
  const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);

  // The level label hangs 95 canvas units below the top edge, in the middle.
  const Vec2 label = ui.ScreenPositionOf(Rect(engine, "LevelPill"));
  EXPECT_NEAR(label.y, height - 95 * scale, 1.0f);
  EXPECT_NEAR(label.x, width / 2, 1.0f);
  // The pause button hangs in the top-left corner, the diamonds of the run in the top-right.
  const Vec2 pause = ui.ScreenPositionOf(Rect(engine, "Puase_dialogue_On"));
  EXPECT_NEAR(pause.x, (25 + 55) * scale, 1.0f);
  EXPECT_NEAR(pause.y, height - (35 + 55) * scale, 1.0f);
  const Vec2 diamonds = ui.ScreenPositionOf(Rect(engine, "DiamondsCollected"));
  EXPECT_NEAR(diamonds.x, width - 165 * scale, 1.0f);
  EXPECT_NEAR(diamonds.y, height - 90 * scale, 1.0f);
  // The flash reaches every edge.
  const auto corners = Rect(engine, "flashImg").WorldCorners();
  const Canvas& canvas = *engine.FindObject("Canvas")->GetComponent<Canvas>();
  const Vec2 low = canvas.CanvasToScreen(Vec2(corners[0]), screen.width, screen.height);
  const Vec2 high = canvas.CanvasToScreen(Vec2(corners[2]), screen.width, screen.height);
  EXPECT_NEAR(low.x, 0, 1.0f);
  EXPECT_NEAR(low.y, 0, 1.0f);
  EXPECT_NEAR(high.x, width, 1.0f);
  EXPECT_NEAR(high.y, height, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(ScreenCase{"Phone", 1080, 1920},
                                           ScreenCase{"TallPhone", 1080, 2400},
                                           ScreenCase{"TallWindow", 405, 900},
                                           ScreenCase{"Tablet", 1536, 2048},
                                           ScreenCase{"Landscape", 1920, 1080}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
