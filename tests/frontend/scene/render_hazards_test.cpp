// Danger reads from afar: deep in the fog a lava pool still glows and a hazard still shows its
// red where a plain surface of the same colour has faded towards the fog, and the lava flows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/level/level_looks.h"
#include "frontend/gl/frame_capture.h"
#include "frontend/render_gl_context.h"
#include "frontend/render_pixels.h"
#include "frontend/scene/scene_renderer.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Pairs two shaders on one mesh, so a case compares the hazard's shader with its plain
// counterpart.
struct HazardCase {
  const char* name;
  MeshKind mesh;
  ShaderKind plain;
  ShaderKind hazard;
  bool textured;  // with the lava texture
  // Turns on the second half of the test, which compares two frames half a second apart.
  bool moves;
};

// Both surfaces get the same colours and texture, which leaves the shader kind as the only
// difference between them. A textured one is tinted white, so its colour comes from the texture.
MaterialRef MaterialOf(const HazardCase& c, ShaderKind kind) {
  auto material = std::make_shared<Material>("surface", kind);
  material->SetColor(c.textured ? colors::kWhite : Color(0.9f, 0.15f, 0.2f, 1));
  material->SetColor(kShadowColor, Color(0.55f, 0.1f, 0.12f, 1));
  if (c.textured) material->SetMainTexture(LavaTexture());
  return material;
}

class HazardRendering : public ::testing::TestWithParam<HazardCase> {
 protected:
  // The plain surface on the left, the hazard on the right, 70 units out in a white fog that
  // is complete at 90.
  std::unique_ptr<Engine> Scene() {
    // A copy, which the scene's builder captures by value.
    const HazardCase c = GetParam();
    auto engine = std::make_unique<Engine>(EngineOptions{
        .scenes = {{"Hazards",
                    [c](Engine& e) {
                      RenderScene& render = e.GetRender();
                      render.SetSkyMaterial(Material::Sky("Sky", colors::kWhite, colors::kWhite));
                      render.SetFogEnabled(true);
                      render.SetFogColor(colors::kWhite);
                      // At 70 units the surfaces are well into the haze but not lost in it: a
                      // linear ramp would give (70 - 20) / (90 - 20), about 0.71.
                      render.SetFogDistances(20, 90);
                      SceneObject& camera = e.CreateObject("Main Camera");
                      camera.SetTag("MainCamera");
                      camera.GetTransform().SetPosition({0, 6, 0});
                      camera.GetTransform().SetEulerAngles({6, 0, 0});
                      camera.AddComponent<Camera>();
                      for (const bool hazard : {false, true}) {
                        SceneObject& object = e.CreateObject(hazard ? "Hazard" : "Plain");
                        object.GetTransform().SetPosition({hazard ? 4.0f : -4.0f, 1, 70});
                        // Boxes 6 wide at x = -4 and 4 leave a gap from -1 to 1 between them. In
                        // height they span -0.5 to 2.5, so the points sampled at 1.5 fall on them.
                        object.GetTransform().SetLocalScale({6, 3, 6});
                        object.AddComponent<MeshRenderer>(c.mesh).SetSharedMaterial(
                            MaterialOf(c, hazard ? c.hazard : c.plain));
                      }
                    }}},
        .screenWidth = kWidth,
        .screenHeight = kHeight});
    EXPECT_TRUE(engine->LoadSceneNow("Hazards"));
    engine->Step(1.0 / 60.0);
    return engine;
  }

  FramePixels Draw(Engine& engine, const std::string& suffix = "") {
    renderer.Render(engine, kWidth, kHeight);
    FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame, suffix);
    return frame;
  }

  // The mean distance from the fog's white, and the mean change from `before`, over the patch
  // where the object at `world` lands.
  static float FromFog(const FramePixels& frame, Engine& engine, const Vec3& world) {
    float sum = 0;
    int count = 0;
    ForPatch(engine, world, [&](int x, int y) {
      sum += testing::Distance(frame.At(x, y), colors::kWhite);
      ++count;
    });
    // With the whole patch off the screen this gives 0 rather than a division by zero, and the
    // hazard then fails its strict comparison.
    return sum / static_cast<float>(std::max(count, 1));
  }
  // The patch is placed once, by the camera as it is now, so the camera must not have moved
  // between the two frames.
  static float Change(const FramePixels& a, const FramePixels& b, Engine& engine,
                      const Vec3& world) {
    float sum = 0;
    int count = 0;
    ForPatch(engine, world, [&](int x, int y) {
      sum += testing::Distance(a.At(x, y), b.At(x, y));
      ++count;
    });
    return sum / static_cast<float>(std::max(count, 1));
  }
  // Visits up to 25 by 9 pixels around the point where `world` projects, leaving out those beyond
  // the frame's edge. Averaging over a patch keeps a single texel of the lava from deciding the
  // result.
  template <class Visit>
  static void ForPatch(Engine& engine, const Vec3& world, Visit visit) {
    const Vec3 at = engine.GetRender().MainCamera()->WorldToViewportPoint(world);
    const int cx = static_cast<int>(at.x * kWidth), cy = static_cast<int>((1 - at.y) * kHeight);
    for (int y = cy - 4; y <= cy + 4; ++y)
      for (int x = cx - 12; x <= cx + 12; ++x)
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) visit(x, y);
  }

  // Without a window the renderer is left alone, so the test body can skip instead of failing
  // here. A failed initialization is fatal and keeps the body from running.
  void SetUp() override {
    if (!gl.window()) return;
    std::string error;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
  }

  // Must stay above the renderer: members are built in this order and destroyed in reverse, so the
  // context outlives what uses it.
  testing::GlTestContext gl{kWidth, kHeight};
  SceneRenderer renderer;
};

TEST_P(HazardRendering, KeepsItsColourDeepInTheFog) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const auto engine = Scene();
  const FramePixels frame = Draw(*engine);
  const Vec3 plain(-4, 1.5f, 70), hazard(4, 1.5f, 70);
  // A relative bound: the hazard must stand out from the white at least half as much again as the
  // plain surface beside it, at the same distance.
  EXPECT_GT(FromFog(frame, *engine, hazard), FromFog(frame, *engine, plain) * 1.5f);
  if (!GetParam().moves) return;
  // Half a second later the pool has flowed on; the plain surface is as it was.
  for (int i = 0; i < 30; ++i) engine->Step(1.0 / 60.0);
  // The same engine, stepped on, so only time has passed since the first frame.
  const FramePixels later = Draw(*engine, "-later");
  EXPECT_GT(Change(frame, later, *engine, hazard), 0.02f);
  // In the lava case the plain box carries the same texture, so its stillness shows that the flow
  // comes from the hazard's shader and not from the camera or the texture.
  EXPECT_LT(Change(frame, later, *engine, plain), 1e-3f);
}

// Lava is held against an unlit box with the same texture, the obstacle against a toon box of the
// same red. Only lava is expected to move.
INSTANTIATE_TEST_SUITE_P(Kinds, HazardRendering,
                         ::testing::Values(HazardCase{"Lava", MeshKind::Box, ShaderKind::Unlit,
                                                      ShaderKind::Lava, true, true},
                                           HazardCase{"Obstacle", MeshKind::Box, ShaderKind::Toon,
                                                      ShaderKind::Hazard, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
