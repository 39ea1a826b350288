// How the renderer keeps a crowd cheap without changing what is seen up close: figures small on
// the screen drop to lower details, the camera draws no further than the fog's end, opaque
// surfaces go near to far and see-through ones far to near, and every figure keeps its shadow
// under it, standing or fallen.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "frontend/gl/frame_capture.h"
#include "frontend/gl/gl_textures.h"
#include "frontend/gl/gpu_meshes.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/render_test_scene.h"
#include "frontend/scene/mesh_batches.h"
#include "frontend/scene/scene_renderer.h"
#include "frontend/scene/view_frustum.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct DetailCase {
  float height;
  float distance;
  HumanoidDetail detail;
};

class DetailForTest : public ::testing::TestWithParam<DetailCase> {};

// 831 pixels per unit at one unit is a 960-pixel-high picture with a 60-degree view.
TEST_P(DetailForTest, FollowsTheFiguresHeightOnTheScreen) {
  const DetailCase& c = GetParam();
  EXPECT_EQ(DetailFor(c.height, c.distance, 831), c.detail);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DetailForTest,
                         ::testing::Values(DetailCase{1.9f, 5, HumanoidDetail::Full},
                                           DetailCase{1.9f, 20, HumanoidDetail::Full},
                                           DetailCase{1.9f, 30, HumanoidDetail::Low},
                                           DetailCase{1.9f, 60, HumanoidDetail::Lowest},
                                           DetailCase{1.9f, 90, HumanoidDetail::Flat},
                                           DetailCase{6.0f, 60, HumanoidDetail::Full},
                                           DetailCase{1.9f, 0, HumanoidDetail::Full},
                                           // Either side of each switch, in pixels tall at 10
                                           // units: 70, 35 and 25.
                                           DetailCase{70.5f / 83.1f, 10, HumanoidDetail::Full},
                                           DetailCase{69.5f / 83.1f, 10, HumanoidDetail::Low},
                                           DetailCase{35.5f / 83.1f, 10, HumanoidDetail::Low},
                                           DetailCase{34.5f / 83.1f, 10, HumanoidDetail::Lowest},
                                           DetailCase{25.5f / 83.1f, 10, HumanoidDetail::Lowest},
                                           DetailCase{24.5f / 83.1f, 10, HumanoidDetail::Flat}));

struct DistanceCase {
  const char* name;
  bool fog;
  float fogEnd;
  float expected;
};

class DrawDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DrawDistanceTest, StopsAtTheFogsEndWithinTheCamerasReach) {
  const DistanceCase& c = GetParam();
  EXPECT_FLOAT_EQ(DrawDistance(0.3f, 400, c.fog, c.fogEnd), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fogs, DrawDistanceTest,
                         ::testing::Values(DistanceCase{"FogEndsFirst", true, 220, 220},
                                           DistanceCase{"NoFog", false, 220, 400},
                                           DistanceCase{"FogBeyondTheFarPlane", true, 900, 400},
                                           DistanceCase{"FogEndInsideTheNearPlane", true, 0.1f,
                                                        400}),
                         [](const auto& p) { return std::string(p.param.name); });

class CrowdRendering : public ::testing::Test {
 protected:
  // A camera at the origin looking down +z over a plain sky, with fog from 30 to 90.
  static void Stage(Engine& engine) {
    RenderScene& render = engine.GetRender();
    render.SetSkyMaterial(Material::Sky("Sky", colors::kWhite, colors::kWhite));
    render.SetFogEnabled(true);
    render.SetFogColor(colors::kWhite);
    render.SetFogDistances(30, 90);
    SceneObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 1, 0});
    camera.AddComponent<Camera>();
  }

  template <class Build>
  std::unique_ptr<Engine> Scene(Build build, int frames = 2) {
    auto engine = std::make_unique<Engine>(EngineOptions{.scenes = {{"Crowd",
                                                                     [build](Engine& e) {
                                                                       Stage(e);
                                                                       build(e);
                                                                     }}},
                                                         .screenWidth = kWidth,
                                                         .screenHeight = kHeight});
    EXPECT_TRUE(engine->LoadSceneNow("Crowd"));
    for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60.0);
    return engine;
  }

  // What the scene renderer would gather for this frame.
  void Collect(Engine& engine) {
    meshes.Initialize();
    const Camera& camera = *engine.GetRender().MainCamera();
    const Mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView),
                              static_cast<float>(kWidth) / kHeight, camera.nearClipPlane, 90.0f);
    const FrameView view{Frustum(projection * camera.ViewMatrix()),
                         camera.GetTransform().Position(), 831};
    batches.Collect(engine, view, meshes, textures);
  }

  testing::GlTestContext gl{kWidth, kHeight};
  GpuMeshes meshes;
  GlTextureCache textures;
  MeshBatches batches;
};

TEST_F(CrowdRendering, NearFiguresKeepFullDetailFarOnesDropItAndNoneShowBeyondTheFog) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const auto engine = Scene([](Engine& e) {
    const Color pink(1, 0.3f, 0.6f, 1);
    testing::AddFigure(e, "Near", {0, 0, 6}, pink, "Idle");
    testing::AddFigure(e, "Far", {0, 0, 60}, pink, "Idle");
    testing::AddFigure(e, "FarAway", {1, 0, 61}, pink, "Idle");
    testing::AddFigure(e, "PastTheFog", {0, 0, 150}, pink, "Idle");
  });
  SceneRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Initialize(error)) << error;
  renderer.Render(*engine, kWidth, kHeight);
  const RenderStats stats = renderer.LastStats();
  EXPECT_FLOAT_EQ(stats.farPlane, 90);
  EXPECT_EQ(stats.figures, 3);
  EXPECT_EQ(stats.lowDetailFigures, 2);
  // The near one in its six parts and its face (eyes and mouth of one shape); the two far ones,
  // of one look and faceless, in a single draw.
  EXPECT_EQ(stats.drawCalls, 6 + 1 + 1 + 1 + 1) << "parts, face, far crowd, sky, blob shadows";
}

struct FarFigureCase {
  const char* name;
  float z;
  bool fog;
  HumanoidDetail detail;
  float fogged;   // how far the haze has turned it white
  int minPixels;  // of its colour about where it stands
};

class FarFigure : public CrowdRendering, public ::testing::WithParamInterface<FarFigureCase> {};

TEST_P(FarFigure, ShowsWhereItStandsInItsColour) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const FarFigureCase& c = GetParam();
  ASSERT_EQ(DetailFor(kHumanoidHeight, c.z, 831), c.detail);
  const Color green(0.1f, 0.8f, 0.2f, 1);
  const auto engine = Scene([green, c](Engine& e) {
    e.GetRender().SetFogEnabled(c.fog);
    testing::AddFigure(e, "Far", {-2, 0, c.z}, green, "Idle");
  });
  SceneRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Initialize(error)) << error;
  renderer.Render(*engine, kWidth, kHeight);
  ASSERT_EQ(renderer.LastStats().lowDetailFigures, 1);
  const FramePixels frame = ReadFramePixels(kWidth, kHeight);
  testing::KeepRender(frame);
  const Camera& camera = *engine->GetRender().MainCamera();
  const Vec3 middle = camera.WorldToViewportPoint({-2, 0.95f, c.z});
  const int x = static_cast<int>(middle.x * kWidth), y = static_cast<int>((1 - middle.y) * kHeight);
  // Green, and only about where it stands.
  const Color seen = glm::mix(green, colors::kWhite, c.fogged);
  EXPECT_GT(testing::CountNear(frame, x - 20, y - 40, x + 20, y + 40, seen, 0.25f), c.minPixels);
  EXPECT_EQ(testing::CountNear(frame, x + 60, 0, kWidth, kHeight, seen, 0.25f), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Details, FarFigure,
    ::testing::Values(FarFigureCase{"Low", 35, true, HumanoidDetail::Low, 0.1f, 60},
                      FarFigureCase{"Flat", 80, false, HumanoidDetail::Flat, 0, 25}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CrowdRendering, OpaqueBatchesGoNearToFarAndSeeThroughOnesFarToNear) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const auto engine = Scene([](Engine& e) {
    const auto shape = [&e](const char* name, MeshKind mesh, float z, const MaterialRef& look) {
      SceneObject& object = e.CreateObject(name);
      object.GetTransform().SetPosition({0, 0, z});
      object.AddComponent<MeshRenderer>(mesh).SetSharedMaterial(look);
    };
    const MaterialRef grey = Material::Toon("Grey", Color(0.5f, 0.5f, 0.5f, 1), colors::kBlack);
    const MaterialRef glass = Material::Unlit("Glass", Color(0, 0, 1, 0.4f));
    shape("Box30", MeshKind::Box, 30, grey);
    shape("Box10", MeshKind::Box, 10, grey);
    shape("Box20", MeshKind::Box, 20, grey);
    shape("Ball5", MeshKind::Sphere, 5, grey);
    shape("GlassBox15", MeshKind::Box, 15, glass);
    shape("GlassBall40", MeshKind::Sphere, 40, glass);
    shape("GlassBox45", MeshKind::Box, 45, glass);
  });
  Collect(*engine);
  batches.OrderForDrawing();
  const std::vector<Batch>& drawn = batches.Batches();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_FALSE(drawn[0].key.blended);
  EXPECT_EQ(drawn[0].instances.size(), 1u) << "the ball, nearest, first";
  ASSERT_EQ(drawn[1].instances.size(), 3u);
  EXPECT_TRUE(std::is_sorted(drawn[1].distances.begin(), drawn[1].distances.end()));
  EXPECT_NEAR(drawn[1].instances[0].model[3].z, 10, 1e-4f);
  EXPECT_NEAR(drawn[1].instances[2].model[3].z, 30, 1e-4f);
  // See-through: the glass ball (nearest at 40) before the glass boxes (nearest at 15), which
  // go far first.
  EXPECT_TRUE(drawn[2].key.blended);
  EXPECT_EQ(drawn[2].instances.size(), 1u);
  ASSERT_EQ(drawn[3].instances.size(), 2u);
  EXPECT_NEAR(drawn[3].instances[0].model[3].z, 45, 1e-4f);
  EXPECT_NEAR(drawn[3].instances[1].model[3].z, 15, 1e-4f);
}

struct ShadowCase {
  const char* name;
  const char* trigger;
  float yaw;     // the figure's turn
  float alongZ;  // where the shadow's middle lies, in the figure's own facing, per unit of scale
  bool stretched;
};

class FigureShadow : public CrowdRendering, public ::testing::WithParamInterface<ShadowCase> {};

// A runner keeps its round shadow at its feet; one that has fallen on its back has it stretched
// out under its body, whichever way it faces and however big it is.
TEST_P(FigureShadow, LiesUnderTheFigure) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const ShadowCase c = GetParam();
  const Vec3 feet(1, 0, 20);
  const float scale = 1.5f;
  const auto engine = Scene(
      [&](Engine& e) {
        SceneObject& figure = testing::AddFigure(e, "Runner", feet, colors::kRed, c.trigger);
        figure.GetTransform().SetEulerAngles({0, c.yaw, 0});
        figure.GetTransform().SetLocalScale(Vec3(scale));
      },
      90);
  Collect(*engine);
  ASSERT_EQ(batches.Blobs().size(), 1u);
  const Mat4& blob = batches.Blobs()[0].model;
  const Vec3 facing = QuatFromEuler({0, c.yaw, 0}) * Vec3(0, 0, 1);
  const Vec3 expected = feet + facing * (c.alongZ * scale);
  EXPECT_NEAR(blob[3].x, expected.x, 0.2f * scale);
  EXPECT_NEAR(blob[3].z, expected.z, 0.2f * scale);
  EXPECT_NEAR(blob[3].y, 0.02f * scale, 1e-3f) << "on the ground";
  const float along = glm::length(Vec3(blob[2])), across = glm::length(Vec3(blob[0]));
  if (c.stretched) {
    EXPECT_GT(along, 1.5f * across);
    EXPECT_GT(std::abs(glm::dot(glm::normalize(Vec3(blob[2])), facing)), 0.95f);
  } else {
    EXPECT_NEAR(along, across, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, FigureShadow,
                         ::testing::Values(ShadowCase{"Running", "Run", 0, 0, false},
                                           ShadowCase{"Fallen", "Fall", 0, -0.9f, true},
                                           ShadowCase{"FallenFacingBack", "Fall", 180, -0.9f, true},
                                           ShadowCase{"FallenSideways", "Fall", 90, -0.9f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
