#include "frontend/scene/scene_target.h"

#include <gtest/gtest.h>

#include "frontend/gl/frame_capture.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_level_scene.h"
#include "frontend/render_pixels.h"
#include "frontend/scene/scene_renderer.h"
#include "frontend/ui/ui_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_scene.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The window's frame as the game draws it: the scene through the target at `scale`, then the
// UI over it at the window's size.
class ScaledFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.window()) return;
    std::string error;
    ASSERT_TRUE(scene.Initialize(error)) << error;
    ASSERT_TRUE(ui.Initialize(error)) << error;
  }

  FramePixels Draw(Engine& engine, float scale, bool withUi, const std::string& suffix = "") {
    drawn = target.Begin(kWidth, kHeight, scale);
    scene.Render(engine, drawn.width, drawn.height);
    target.End();
    if (withUi) ui.Render(engine, kWidth, kHeight);
    EXPECT_EQ(target.Failure(), "");
    FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame, suffix);
    return frame;
  }

  testing::GlTestContext gl{kWidth, kHeight};
  SceneRenderer scene;
  UiRenderer ui;
  SceneTarget target;
  ScaledSize drawn;
};

TEST_F(ScaledFrames, AtFullScaleTheSceneIsDrawnStraightIntoTheWindowAsBefore) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  testing::RunningLevel level("1", kWidth, kHeight);
  ASSERT_TRUE(level.Loaded());
  level.StartAndRun(90);
  scene.Render(level.GetEngine(), kWidth, kHeight);
  const FramePixels straight = ReadFramePixels(kWidth, kHeight);
  // A scaled frame between, so the target has had a buffer of its own to let go of.
  Draw(level.GetEngine(), 0.5f, false);
  const FramePixels throughTarget = Draw(level.GetEngine(), 1.0f, false);
  EXPECT_EQ(drawn.width, kWidth);
  EXPECT_EQ(drawn.height, kHeight);
  EXPECT_TRUE(straight.rgba == throughTarget.rgba) << "the full-scale picture changed";
}

TEST_F(ScaledFrames, AScaledSceneIsStretchedOverTheWholeWindowAndLooksTheSame) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  testing::RunningLevel level("1", kWidth, kHeight);
  ASSERT_TRUE(level.Loaded());
  level.StartAndRun(90);
  const FramePixels full = Draw(level.GetEngine(), 1.0f, false, "_full");
  for (const float scale : {0.5f, 0.75f}) {
    const FramePixels scaled = Draw(level.GetEngine(), scale, false, "_scaled");
    const ScaledSize expected = ScaleSize(kWidth, kHeight, scale);
    EXPECT_EQ(drawn.width, expected.width);
    EXPECT_EQ(drawn.height, expected.height);
    // Drawn smaller for real, yet the same picture: near everywhere, and near at the corners
    // and edges too (a scene drawn into a corner of the window would leave them blank).
    double distance = 0;
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const float d = testing::Distance(full.At(x, y), scaled.At(x, y));
        distance += d;
        differing += d > 0.02f;
      }
    EXPECT_GT(differing, 0) << "at " << scale;
    EXPECT_LT(distance / (kWidth * kHeight), 0.03) << "at " << scale;
    for (const auto& [x, y] : {std::pair{1, 1},
                               {kWidth - 2, 1},
                               {1, kHeight - 2},
                               {kWidth - 2, kHeight - 2},
                               {kWidth / 2, kHeight - 2}})
      EXPECT_LT(testing::Distance(full.At(x, y), scaled.At(x, y)), 0.1f)
          << "at " << scale << ", pixel " << x << ", " << y;
  }
}

// The UI goes over the stretched scene at the window's own resolution: over a plain scene, a
// label and a box are pixel for pixel what they are at full scale, sharp edges and all.
TEST_F(ScaledFrames, TheUiOverAScaledSceneIsDrawnAtFullResolution) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  testing::UiScene canvas(kWidth, kHeight);
  Text& label = canvas.Rect("Label", {0, 300}, {900, 200}).Object().AddComponent<Text>();
  label.text = "Level 12";
  label.fontSize = 90;
  label.color = {1, 1, 1, 1};
  canvas.Rect("Box", {0, -300}, {301, 151}).Object().AddComponent<Image>().color = {1, 0.5f, 0, 1};
  canvas.engine.Step(1.0 / 60.0);
  const FramePixels full = Draw(canvas.engine, 1.0f, true, "_full");
  const FramePixels scaled = Draw(canvas.engine, 0.5f, true, "_scaled");
  EXPECT_EQ(drawn.width, kWidth / 2);
  EXPECT_TRUE(full.rgba == scaled.rgba) << "the UI was scaled with the scene";
  // The label was drawn at all: light pixels where it stands.
  EXPECT_GT(
      testing::CountNear(full, 0, kHeight / 2 - 200, kWidth, kHeight / 2 - 100, {1, 1, 1, 1}, 0.2f),
      50);
}

}  // namespace
}  // namespace thumparo
