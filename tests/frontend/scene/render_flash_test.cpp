// A hit's flash as the player sees it: a figure whose renderer flashes is drawn washed towards
// white by the flash's amount, and only while it lasts; its material keeps its colour.
#include <gtest/gtest.h>

#include <string>

#include "frontend/gl/frame_capture.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene/scene_renderer.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
const Color kPink(1, 0.3f, 0.6f, 1);

struct FlashCase {
  const char* name;
  float flash;
  // The bounds follow a mix towards white: pink's green of 0.3 becomes 0.3 + 0.5 * 0.7 = 0.65 at
  // half flash and 1 at full. The bands are wide enough to leave room for shading, and meet at
  // 0.45 and 0.8.
  float minGreen;  // the green of the figure's chest, pink's weakest channel
  float maxGreen;
};

class FlashRendering : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashRendering, WashesTheFigureTowardsWhiteByTheFlash) {
  // Declared before the renderer, so the context is destroyed after it.
  testing::GlTestContext gl{kWidth, kHeight};
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const float flash = GetParam().flash;
  Engine engine(EngineOptions{
      .scenes = {{"Flash",
                  [flash](Engine& e) {
                    // A dark sky with a green of 0.1, so a sample that misses the figure can't
                    // pass for a half or full flash.
                    e.GetRender().SetSkyMaterial(
                        Material::Sky("Sky", {0.1f, 0.1f, 0.3f, 1}, {0.1f, 0.1f, 0.3f, 1}));
                    // Haze would shift the green as well, so only the flash may act on it.
                    e.GetRender().SetFogEnabled(false);
                    SceneObject& camera = e.CreateObject("Main Camera");
                    camera.SetTag("MainCamera");
                    camera.GetTransform().SetPosition({0, 1, -4});
                    camera.AddComponent<Camera>();
                    SceneObject& figure = testing::AddFigure(e, "Boss", {0, 0, 0}, kPink, "Idle");
                    figure.GetComponent<SkinnedRenderer>()->flash = flash;
                  }}},
      .screenWidth = kWidth,
      .screenHeight = kHeight});
  ASSERT_TRUE(engine.LoadSceneNow("Flash"));
  engine.Step(1.0 / 60.0);
  SceneRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Initialize(error)) << error;
  renderer.Render(engine, kWidth, kHeight);
  const FramePixels frame = ReadFramePixels(kWidth, kHeight);
  testing::KeepRender(frame, GetParam().name);
  const Camera& camera = *engine.GetRender().MainCamera();
  const Vec3 chest = camera.WorldToViewportPoint({0, 1.3f, 0});
  const int x = static_cast<int>(chest.x * kWidth);
  // Viewport y grows upwards while the frame's rows count from the top, hence the flip. The chest
  // is straight ahead of the camera, so x is the middle column, 180.
  const int y = static_cast<int>((1 - chest.y) * kHeight);
  const float green = testing::Rgb(frame.At(x, y)).g;
  EXPECT_GE(green, GetParam().minGreen);
  EXPECT_LE(green, GetParam().maxGreen);
  const SceneObject* figure = engine.FindObject("Boss");
  // An exact match: the flash must not be written into the material, where it would outlast the
  // hit.
  EXPECT_EQ(figure->GetComponent<SkinnedRenderer>()->SharedMaterial()->Color(), kPink)
      << "the flash is drawing only";
}

INSTANTIATE_TEST_SUITE_P(Amounts, FlashRendering,
                         ::testing::Values(FlashCase{"None", 0, 0, 0.45f},
                                           FlashCase{"Half", 0.5f, 0.45f, 0.8f},
                                           FlashCase{"Full", 1, 0.8f, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
