// The light on a drawn picture: a long track under a sky whose horizon differs from the fog's
// colour, so a seam would show. The far track melts into the sky above it, the near track keeps
// its own colour with a little of the sky mirrored in it, and a figure leaves a soft shadow at
// its feet that fades with it into the haze.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/gl/frame_capture.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene/scene_renderer.h"
#include "platform/render/camera.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

const Color kSkyTop{0.25f, 0.45f, 1.0f, 1};
const Color kSkyBottom{0.55f, 1.0f, 0.95f, 1};  // a cyan horizon
const Color kFog{1.0f, 0.80f, 0.92f, 1};        // under a pink haze
const Color kTrack{0.80f, 0.84f, 0.92f, 1};
constexpr float kEyeZ = -10;

// Where the camera stands and how far its haze reaches (no haze for an end of 0).
struct View {
  float height, pitch;
  float fogStart, fogEnd;
};
// Low over the track, looking along it to the horizon.
constexpr View kAlong{6, 8, 30, 150};

class LightRendering : public ::testing::Test {
 protected:
  // The track from the camera out past the fog's end; figures stand on it at `figureZ`.
  void Build(const View& view, std::vector<float> figureZ) {
    engine = std::make_unique<Engine>(EngineOptions{
        .scenes = {{"Light",
                    [view, figureZ](Engine& e) {
                      RenderScene& render = e.GetRender();
                      render.SetSkyMaterial(Material::Sky("Sky", kSkyTop, kSkyBottom));
                      render.SetFogEnabled(view.fogEnd > 0);
                      render.SetFogColor(kFog);
                      if (view.fogEnd > 0) render.SetFogDistances(view.fogStart, view.fogEnd);
                      SceneObject& camera = e.CreateObject("Main Camera");
                      camera.SetTag("MainCamera");
                      camera.GetTransform().SetPosition({0, view.height, kEyeZ});
                      camera.GetTransform().SetEulerAngles({view.pitch, 0, 0});
                      camera.AddComponent<Camera>().farClipPlane = 400;
                      SceneObject& track = e.CreateObject("Track");
                      track.GetTransform().SetPosition({0, 0, 190});
                      track.GetTransform().SetLocalScale({12, 1, 400});
                      track.AddComponent<MeshRenderer>(MeshKind::Plane)
                          .SetSharedMaterial(
                              Material::Toon("Track", kTrack, Color(Vec3(kTrack) * 0.7f, 1)));
                      for (size_t i = 0; i < figureZ.size(); ++i)
                        testing::AddFigure(e, "Figure" + std::to_string(i), {0, 0, figureZ[i]},
                                           {1.0f, 0.30f, 0.62f, 1}, "Idle");
                    }}},
        .screenWidth = kWidth,
        .screenHeight = kHeight});
    ASSERT_TRUE(engine->LoadSceneNow("Light"));
    engine->Step(1.0 / 60.0);
  }

  FramePixels Draw(const std::string& suffix = "") {
    SceneRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.Initialize(error)) << error;
    renderer.Render(*engine, kWidth, kHeight);
    FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame, suffix);
    return frame;
  }

  // The pixel row where the track `z` units out meets the middle of the picture.
  int RowOf(float z) {
    const Vec3 at = engine->GetRender().MainCamera()->WorldToViewportPoint({0, 0, z});
    return static_cast<int>((1 - at.y) * kHeight);
  }

  testing::GlTestContext gl{kWidth, kHeight};
  std::unique_ptr<Engine> engine;
};

TEST_F(LightRendering, TheFarTrackMeltsIntoTheSkyAndTheNearOneKeepsItsColour) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  Build(kAlong, {});
  const FramePixels frame = Draw();
  const int x = kWidth / 2;
  // The last of the track the camera draws, just short of the fog's end, and the sky above it.
  const int farRow = RowOf(kEyeZ + kAlong.fogEnd - 4);
  ASSERT_GT(farRow, 2);
  EXPECT_LT(testing::Distance(frame.At(x, farRow), kSkyBottom), 0.04f)
      << "the far track is not the horizon's colour";
  EXPECT_LT(testing::Distance(frame.At(x, farRow), frame.At(x, farRow - 2)), 0.04f) << "a seam";
  // Halfway into the haze the fog's pink shows more than the horizon's cyan.
  const uint8_t* middle = frame.At(x, RowOf(kEyeZ + 0.5f * (kAlong.fogStart + kAlong.fogEnd)));
  EXPECT_LT(testing::Distance(middle, kFog), testing::Distance(middle, kSkyBottom));
  // Near, the track's own colour, the sky's blue showing in it a little.
  const uint8_t* near = frame.At(x, kHeight - 20);
  EXPECT_LT(testing::Distance(near, kTrack), 0.08f);
  EXPECT_GT(testing::Distance(near, kSkyBottom), 0.2f);
}

// Without haze, the track seen at a glance far out mirrors the sky's horizon; seen steeply, near
// the camera, it keeps its own colour.
TEST_F(LightRendering, TheTrackMirrorsTheSkyAtAGlance) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  Build({6, 8, 0, 0}, {});
  const FramePixels frame = Draw();
  const int x = kWidth / 2;
  const Vec3 track(kTrack), horizon(kSkyBottom);
  const auto towardsTheSky = [&](int row) {
    const Vec3 seen = testing::Rgb(frame.At(x, row));
    return glm::dot(seen - track, horizon - track) / glm::dot(horizon - track, horizon - track);
  };
  const float far = towardsTheSky(RowOf(kEyeZ + 100)), near = towardsTheSky(kHeight - 20);
  EXPECT_GT(far, 0.25f);
  EXPECT_LT(near, 0.5f * far);
  EXPECT_LT(testing::Distance(frame.At(x, kHeight - 20), kTrack), 0.08f);
}

// Just in front of a figure's feet the track lies in its shadow; a figure deep in the haze leaves
// none, or dark patches would dot the horizon.
TEST_F(LightRendering, AFigureShadowsTheGroundAtItsFeetAndNotInTheHaze) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  // High and looking well down, so even the far shadow covers a few rows of pixels.
  constexpr View kDown{20, 30, 25, 60};
  Build(kDown, {});
  const FramePixels bare = Draw("-bare");
  // 25 units from the eye, before the haze; 57, nearly at its end.
  const float nearZ = 5, farZ = kEyeZ + 53.4f;
  Build(kDown, {nearZ, farZ});
  const FramePixels shaded = Draw("-figures");
  // Between the figure and the camera, where the figure itself hides nothing.
  const auto ground = [this](float z) {
    const Vec3 at = engine->GetRender().MainCamera()->WorldToViewportPoint({0, 0, z - 0.3f});
    return Vec2(at.x * kWidth, (1 - at.y) * kHeight);
  };
  const Vec2 nearFeet = ground(nearZ);
  const int nx = static_cast<int>(nearFeet.x), ny = static_cast<int>(nearFeet.y);
  const float darker =
      glm::length(testing::Rgb(bare.At(nx, ny))) - glm::length(testing::Rgb(shaded.At(nx, ny)));
  EXPECT_GT(darker, 0.08f) << "no shadow at (" << nx << ", " << ny << ")";
  const Vec2 farFeet = ground(farZ);
  const int fx = static_cast<int>(farFeet.x), fy = static_cast<int>(farFeet.y);
  EXPECT_LT(testing::Distance(bare.At(fx, fy), shaded.At(fx, fy)), 0.03f)
      << "a shadow in the haze at (" << fx << ", " << fy << ")";
}

}  // namespace
}  // namespace thumparo
