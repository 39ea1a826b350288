#include <gtest/gtest.h>

#include "frontend/gl/frame_capture.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene/scene_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using testing::CountNear;
using testing::Distance;

class SceneRendering : public ::testing::Test {
 protected:
  // Builds `build` as the only scene, steps `frames` frames and draws one picture.
  template <class Build>
  FramePixels Draw(Build build, int frames = 30) {
    Engine engine(EngineOptions{
        .scenes = {{"RenderTest", build}}, .screenWidth = kWidth, .screenHeight = kHeight});
    EXPECT_TRUE(engine.LoadSceneNow("RenderTest"));
    for (int i = 0; i < frames; ++i) engine.Step(1.0 / 60.0);
    SceneRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.Initialize(error)) << error;
    renderer.Render(engine, kWidth, kHeight);
    stats = renderer.LastStats();
    FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame);
    return frame;
  }

  testing::GlTestContext gl{kWidth, kHeight};
  testing::RenderTestLook look;
  RenderStats stats;
};

// The sky's bottom colour lies on the horizon and below it; above, it shades into the top colour.
TEST_F(SceneRendering, SkyShadesFromTheHorizonUpToTheTopColour) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const testing::RenderTestLook colours = look;
  const FramePixels frame = Draw([colours](Engine& engine) {
    engine.GetRender().SetSkyMaterial(Material::Sky("Sky", colours.skyTop, colours.skyBottom));
    // Looking 15 degrees up with a 60-degree view: from 15 below the horizon to 45 above.
    engine.CreateObject("Camera").AddComponent<Camera>().GetTransform().SetEulerAngles({-15, 0, 0});
  });
  EXPECT_LT(Distance(frame.At(kWidth / 2, 0), look.skyTop), 0.03f);
  EXPECT_LT(Distance(frame.At(kWidth / 2, kHeight - 1), look.skyBottom), 0.01f);
  // The horizon, a quarter up from the bottom, is still the bottom colour...
  EXPECT_LT(Distance(frame.At(kWidth / 2, kHeight * 3 / 4 + 4), look.skyBottom), 0.01f);
  // ... and halfway up it is neither end.
  const uint8_t* middle = frame.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(Distance(middle, look.skyTop), 0.1f);
  EXPECT_GT(Distance(middle, look.skyBottom), 0.1f);
}

TEST_F(SceneRendering, WithoutASkyTheCameraBackgroundShows) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const FramePixels frame = Draw([](Engine& engine) {
    engine.CreateObject("Camera").AddComponent<Camera>().backgroundColor = {0.2f, 0.8f, 0.1f, 1};
  });
  EXPECT_LT(Distance(frame.At(10, 10), {0.2f, 0.8f, 0.1f, 1}), 0.02f);
  EXPECT_LT(Distance(frame.At(kWidth - 10, kHeight - 10), {0.2f, 0.8f, 0.1f, 1}), 0.02f);
}

TEST_F(SceneRendering, TrackFiguresAndSkyLandWhereThePlayerSeesThem) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const FramePixels frame = Draw([](Engine& engine) { testing::BuildRenderTestScene(engine); });

  // Not a blank picture: the sky at the top, something else below.
  EXPECT_LT(testing::DistanceToSpan(frame.At(kWidth / 2, 0), look.skyBottom, look.skyTop), 0.05f);
  EXPECT_GT(Distance(frame.At(kWidth / 2, kHeight - 20), frame.At(kWidth / 2, 0)), 0.2f);

  // The track fills the bottom middle, lit in its own colour.
  const int bottom = CountNear(frame, kWidth / 2 - 60, kHeight - 120, kWidth / 2 + 60, kHeight - 20,
                               look.track, 0.12f);
  EXPECT_GT(bottom, 120 * 100 * 3 / 4);
  // ... and not the top of the screen.
  EXPECT_EQ(CountNear(frame, 0, 0, kWidth, kHeight / 20, look.track, 0.12f), 0);

  // The player's pink shows in the lower middle, where the player runs.
  const int pink = CountNear(frame, kWidth / 2 - 80, kHeight / 2, kWidth / 2 + 80, kHeight * 3 / 4,
                             look.player, 0.15f);
  EXPECT_GT(pink, 1500);
  // Nowhere near the top corners.
  EXPECT_EQ(CountNear(frame, 0, 0, 80, 80, look.player, 0.15f), 0);

  // The crowd shares a few draws.
  EXPECT_EQ(stats.figures, 13);
  EXPECT_LT(stats.drawCalls, 30);
}

// Sixty figures stand near and far in each of the three colours; a crowd of 400 in the same
// colours draws with as many draws, however many of it the fog leaves in sight.
TEST_F(SceneRendering, ACrowdCostsNoMoreDrawsThanAFewFigures) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  Draw([](Engine& engine) { testing::BuildRenderTestScene(engine, 60); }, 2);
  const RenderStats few = stats;
  Draw([](Engine& engine) { testing::BuildRenderTestScene(engine, 400); }, 2);
  EXPECT_GT(stats.figures, few.figures * 2);
  EXPECT_EQ(stats.drawCalls, few.drawCalls);
}

// A turning mesh is drawn turned by the game time since it was made, as if its transform had
// turned: a bar turning 120 degrees a second, 45 frames on, looks as a still bar turned 90 does.
TEST_F(SceneRendering, ATurningMeshIsDrawnTurnedByItsGameTime) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const auto bar = [](float turnSpeed, float degrees) {
    return [turnSpeed, degrees](Engine& engine) {
      engine.CreateObject("Camera").AddComponent<Camera>().GetTransform().SetEulerAngles(
          {30, 0, 0});
      SceneObject& object = engine.CreateObject("Bar");
      object.GetTransform().SetPosition(Vec3(0, -6, 10));
      object.GetTransform().SetLocalScale(Vec3(6, 0.5f, 0.5f));
      object.GetTransform().SetEulerAngles(Vec3(0, degrees, 0));
      object.AddComponent<MeshRenderer>(MeshKind::Box).turnSpeed = turnSpeed;
    };
  };
  const FramePixels turning = Draw(bar(120, 0), 45);
  const FramePixels turned = Draw(bar(0, 90), 45);
  const FramePixels still = Draw(bar(0, 0), 45);
  int unlikeTurned = 0;
  int unlikeStill = 0;
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      unlikeTurned += Distance(turning.At(x, y), turned.At(x, y)) > 0.05f;
      unlikeStill += Distance(turning.At(x, y), still.At(x, y)) > 0.05f;
    }
  EXPECT_LT(unlikeTurned, 20) << "only edge pixels may round differently";
  EXPECT_GT(unlikeStill, 500) << "the bar did turn";
}

}  // namespace
}  // namespace thumparo
