/*
 * Covers what a renderer draws with and where it is listed: materials and their per-renderer
 * instances, procedural textures, mesh validation, and the engine's RenderScene. Material assets
 * are shared between renderers until one asks for its own instance, while textures stay shared
 * even between clones. RenderScene holds the active renderers together with the sky and fog, which
 * the scene's loader sets and the next load resets.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {
namespace {

const Color kPink{1.0f, 0.4f, 0.7f, 1.0f};
const Color kDarkPink{0.5f, 0.1f, 0.3f, 1.0f};
const Color kGreen{0.2f, 0.9f, 0.3f, 1.0f};

// SharedMaterial returns what the renderer currently draws without copying it. The first call to
// Material clones that asset and installs the clone, and later calls return the same clone;
// otherwise the colour written here would be lost by the next access.
TEST(MaterialInstanceTest, ChangingARenderersInstanceLeavesTheAsset) {
  Engine engine;
  auto pinkMat = Material::Toon("pinkMat", kPink, kDarkPink);
  auto greenMat = Material::Toon("greenMat", kGreen, kDarkPink);
  auto& body = engine.CreateObject("player").AddComponent<SkinnedRenderer>();
  auto& crowd = engine.CreateObject("member").AddComponent<SkinnedRenderer>();
  body.SetSharedMaterial(pinkMat);
  crowd.SetSharedMaterial(pinkMat);
  EXPECT_EQ(body.SharedMaterial(), pinkMat);

  // The body flash writes its own instance only.
  body.Material()->SetColor(kShadowColor, kPink);
  EXPECT_NE(body.Material(), pinkMat);
  EXPECT_EQ(body.SharedMaterial(), body.Material());  // it now draws its instance
  EXPECT_EQ(pinkMat->GetColor(kShadowColor), kDarkPink);
  // This read gives the crowd member a clone of its own too. It still proves the point, since the
  // clone is taken from pinkMat after the flash.
  EXPECT_EQ(crowd.Material()->GetColor(kShadowColor), kDarkPink);
  EXPECT_EQ(body.Material()->Color(), kPink);  // the clone carries every property

  // A gate assigns another asset: the next access clones that one.
  body.SetMaterial(greenMat);
  EXPECT_EQ(body.SharedMaterial(), greenMat);
  EXPECT_FALSE(body.HasOwnMaterial());
  body.Material()->SetColor(colors::kBlack);
  EXPECT_EQ(greenMat->Color(), kGreen);

  // A renderer without a material gets a plain one rather than nothing.
  auto& bare = engine.CreateObject("bare").AddComponent<MeshRenderer>();
  // Asserted rather than expected, because the next line dereferences the result.
  ASSERT_NE(bare.Material(), nullptr);
  EXPECT_EQ(bare.Material()->Color(), colors::kWhite);
}

TEST(MaterialTest, NamedPropertiesAndTextures) {
  Material water("water", ShaderKind::Water);
  // A property that was never set reads as a default, here the clear colour, so HasColor is the
  // way to tell unset from set.
  EXPECT_FALSE(water.HasColor(kMainColor));
  EXPECT_EQ(water.Color(), colors::kClear);
  EXPECT_EQ(water.GetTextureScale(), Vec2(1, 1));
  EXPECT_EQ(water.MainTexture(), nullptr);

  auto ripples = MakeTexture("ripples", 4, 2, [](float u, float v) { return Color(u, v, 0, 1); });
  water.SetMainTexture(ripples);
  // The version has to rise with a change to the texture scale, so that code comparing versions
  // can notice it.
  const uint64_t before = water.Version();
  water.SetTextureScale(kMainTexture, {1.005f, 1.005f});
  EXPECT_GT(water.Version(), before);
  EXPECT_EQ(water.MainTexture(), ripples);
  EXPECT_EQ(water.GetTextureScale(), Vec2(1.005f, 1.005f));
  EXPECT_EQ(water.Clone()->MainTexture(), ripples);  // textures are shared, never copied

  // The function is sampled at pixel centres: column 3 of 4 gives u = (3 + 0.5) / 4 = 0.875. The
  // tolerance is one step of an 8-bit channel. Column -1 wraps round to column 3 and gives the
  // same value.
  EXPECT_NEAR(ripples->PixelAt(3, 1).r, 0.875f, 1.0f / 255);
  EXPECT_NEAR(ripples->PixelAt(-1, 0).r, 0.875f, 1.0f / 255);  // wraps like a tiling texture
  EXPECT_THROW(MakeTexture("empty", 0, 4, [](float, float) { return colors::kWhite; }),
               std::invalid_argument);
}

// Problem returns an empty text for a usable mesh and otherwise describes what is wrong. Normals
// may be left out altogether, but if there are any, their number must match the positions.
TEST(MeshTest, ProblemsNameTheMeshAndWhatIsWrong) {
  Mesh mesh{"wedge", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2}};
  EXPECT_EQ(mesh.Problem(), "");
  // With 3 positions the valid indices are 0 to 2; the message gives the slot (2) as well as the
  // value (3).
  mesh.indices = {0, 1, 3};
  EXPECT_EQ(mesh.Problem(), "mesh \"wedge\": index 2 is 3, past the 3 positions");
  mesh.indices = {0, 1};
  EXPECT_EQ(mesh.Problem(), "mesh \"wedge\": 2 indices is not a whole number of triangles");
  mesh.indices = {0, 1, 2};
  mesh.normals = {{0, 0, 1}};
  EXPECT_EQ(mesh.Problem(), "mesh \"wedge\": 1 normals for 3 positions");
  // The mesh still has its single normal here: MakeMesh throws on what Problem merely reports.
  EXPECT_THROW(MakeMesh(mesh), std::invalid_argument);
}

TEST(RenderSceneTest, EnabledRenderersAreListedAndLeaveWhenDisabledOrDestroyed) {
  Engine engine;
  RenderScene& scene = engine.GetRender();
  std::vector<MeshRenderer*> made;
  for (int i = 0; i < 4; ++i)
    made.push_back(&engine.CreateObject("block").AddComponent<MeshRenderer>(MeshKind::Box));
  EXPECT_EQ(scene.renderers.Size(), 4u);

  // Three ways out of the list: disabling the component, deactivating its object and destroying
  // the object. Only made[1] is left of the four.
  made[0]->SetEnabled(false);
  made[2]->Object().SetActive(false);
  engine.DestroyImmediate(made[3]->Object());
  ASSERT_EQ(scene.renderers.Size(), 1u);
  EXPECT_EQ(scene.renderers.Items()[0], made[1]);

  made[2]->Object().SetActive(true);
  made[0]->SetEnabled(true);
  EXPECT_EQ(scene.renderers.Size(), 3u);
  // Removes a renderer after others have come back, so that removal is also checked on a list
  // whose entries have left and returned. The order of the list is not part of the check.
  engine.DestroyImmediate(made[1]->Object());
  for (Renderer* listed : scene.renderers.Items()) EXPECT_TRUE(listed->IsActiveAndEnabled());
}

TEST(RenderSceneTest, SkyAndFogBelongToTheScene) {
  SceneList scenes{{"1",
                    [](Engine& e) {
                      e.GetRender().SetSkyMaterial(Material::Sky("dusk", kPink, kGreen));
                      e.GetRender().SetFogEnabled(true);
                      e.GetRender().SetFogColor(kPink);
                    }},
                   {"MenuManger", [](Engine&) {}}};
  Engine engine(EngineOptions{.scenes = scenes});
  RenderScene& scene = engine.GetRender();
  ASSERT_TRUE(engine.LoadSceneNow("1"));
  ASSERT_NE(scene.SkyMaterial(), nullptr);
  EXPECT_EQ(scene.SkyMaterial()->GetColor(kTopColor), kPink);
  EXPECT_EQ(scene.FogColor(), kPink);

  // The end lies before the start, so the pair is refused with a log line and the fog end keeps
  // its 300.
  scene.SetFogDistances(40, 10);
  EXPECT_TRUE(engine.GetLog().ContainsFragment("fog distances 40.000000 to 10.000000"));
  EXPECT_EQ(scene.FogEnd(), 300.0f);

  // The second scene's loader sets nothing, so the cleared sky and fog come from the load itself.
  ASSERT_TRUE(engine.LoadSceneNow("MenuManger"));
  EXPECT_EQ(scene.SkyMaterial(), nullptr);
  EXPECT_FALSE(scene.FogEnabled());
}

}  // namespace
}  // namespace thumparo
