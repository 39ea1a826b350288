// The light a level's look gives: the haze's curve and colour, and, for every sky of every level
// file, a light that keeps the crowd's colours true and melts the far track into the horizon.
#include "frontend/scene/scene_light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/level/level_file.h"
#include "content/level/level_looks.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/render_scene.h"

namespace thumparo {
namespace {

const Color kTop{0.30f, 0.62f, 1.0f, 1};
const Color kBottom{0.92f, 0.96f, 1.0f, 1};
const Color kFog{1.0f, 0.80f, 0.90f, 1};
// Along the ground, and well up into the sky.
const Vec3 kLevel = glm::normalize(Vec3(0, -0.05f, 1));
const Vec3 kUp = glm::normalize(Vec3(0, 1, 1));

float Apart(const Vec3& a, const Vec3& b) {
  return glm::length(a - b);
}

struct FogCase {
  const char* name;
  bool fog;
  float start, end, distance;
  float expected;
};

class FogAmountTest : public ::testing::TestWithParam<FogCase> {};

TEST_P(FogAmountTest, EasesFromTheStartToTheEnd) {
  const FogCase c = GetParam();
  const SceneLight light = LightFor(kTop, kBottom, c.fog, kFog, c.start, c.end);
  EXPECT_NEAR(FogAmount(light, c.distance), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, FogAmountTest,
    ::testing::Values(
        FogCase{"Near", true, 80, 300, 10, 0}, FogCase{"AtTheStart", true, 80, 300, 80, 0},
        // Eased in: a quarter of the way holds less than a quarter of the haze.
        FogCase{"AQuarterIn", true, 80, 300, 135, 0.15625f},
        FogCase{"Halfway", true, 80, 300, 190, 0.5f}, FogCase{"AtTheEnd", true, 80, 300, 300, 1},
        FogCase{"Beyond", true, 80, 300, 1000, 1}, FogCase{"NoFog", false, 80, 300, 1000, 0},
        FogCase{"EndBeforeStart", true, 300, 80, 1000, 0}, FogCase{"NoSpan", true, 80, 80, 1000, 0},
        FogCase{"NegativeStart", true, -5, 80, 1000, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SkyColour, FollowsTheSkysGradient) {
  const SceneLight light = LightFor(kTop, kBottom, true, kFog, 80, 300);
  EXPECT_LT(Apart(SkyColour(light, kLevel), Vec3(kBottom)), 1e-5f) << "below the horizon";
  EXPECT_LT(Apart(SkyColour(light, Vec3(0, 3, 0.1f)), Vec3(kTop)), 1e-5f) << "overhead";
  const Vec3 between = SkyColour(light, Vec3(0, 0.3f, 1));
  EXPECT_GT(Apart(between, Vec3(kTop)), 0.1f);
  EXPECT_GT(Apart(between, Vec3(kBottom)), 0.1f);
}

// Near, a surface keeps its colour; through the middle distance it takes the fog's; at the fog's
// end it is the sky behind it, whatever the fog's colour, so no seam shows where the track stops.
TEST(Hazed, TurnsToTheFogThenToTheSkyBehind) {
  const SceneLight light = LightFor(kTop, kBottom, true, kFog, 80, 300);
  const Vec3 red(0.9f, 0.1f, 0.1f);
  EXPECT_EQ(Hazed(light, red, 40, kLevel), red);
  EXPECT_LT(Apart(Hazed(light, red, 300, kLevel), Vec3(kBottom)), 1e-5f);
  EXPECT_LT(Apart(Hazed(light, red, 450, kUp), SkyColour(light, kUp)), 1e-5f);
  // A third of the way in, the haze is more the fog's than the sky's.
  const Vec3 middle = Hazed(light, Vec3(kFog), 150, kLevel);
  EXPECT_LT(Apart(middle, Vec3(kFog)), Apart(middle, Vec3(kBottom)));
  // A glowing surface shows through at half strength.
  EXPECT_LT(Apart(Hazed(light, red, 300, kLevel, 0.5f), 0.5f * (red + Vec3(kBottom))), 1e-5f);
  // Without fog nothing changes.
  const SceneLight clear = LightFor(kTop, kBottom, false, kFog, 80, 300);
  EXPECT_EQ(Hazed(clear, red, 1000, kLevel), red);
}

TEST(LightOf, TakesTheSkysColoursOrTheBackgroundBehindAScene) {
  const Color background{0.2f, 0.8f, 0.1f, 1};
  const Color skyTop{0.1f, 0.2f, 0.9f, 1};
  const Color skyBottom{0.9f, 0.7f, 0.5f, 1};
  for (const bool withSky : {false, true}) {
    SCOPED_TRACE(withSky ? "a sky" : "no sky");
    Engine engine(EngineOptions{});
    RenderScene& scene = engine.GetRender();
    if (withSky) scene.SetSkyMaterial(Material::Sky("Sky", skyTop, skyBottom));
    scene.SetFogEnabled(true);
    scene.SetFogColor(kFog);
    scene.SetFogDistances(20, 60);
    const SceneLight light = LightOf(scene, background);
    EXPECT_EQ(light.skyTop, Vec3(withSky ? skyTop : background));
    EXPECT_EQ(light.skyBottom, Vec3(withSky ? skyBottom : background));
    EXPECT_EQ(light.fogColour, Vec3(kFog));
    EXPECT_TRUE(light.fog);
    EXPECT_EQ(light.fogEnd, 60);
  }
}

std::vector<int> LevelNumbers() {
  std::vector<int> numbers;
  for (const auto& entry : std::filesystem::directory_iterator(SourceAssetsDir() / "levels"))
    if (entry.path().extension() == ".json") numbers.push_back(std::stoi(entry.path().stem()));
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

class LevelLight : public ::testing::TestWithParam<int> {};

// Under every sky a level may pick, and the power-up's: the lit side of a crowd member keeps its
// colour (the game's one rule is told by colour), the rim and the fill only brighten, the shadow
// under a figure reads dark, and the haze ends in the horizon's own colour.
TEST_P(LevelLight, KeepsTheCrowdsColoursAndEndsInTheHorizon) {
  const LevelData level =
      LoadLevelFile(SourceAssetsDir() / "levels" / (std::to_string(GetParam()) + ".json"));
  const LevelEnvironment& look = level.environment;
  std::vector<std::pair<SkyColors, Color>> skies;
  for (size_t i = 0; i < look.skies.size(); ++i)
    skies.emplace_back(look.skies[i], look.fogColors[i]);
  skies.emplace_back(look.rainbowSky, look.rainbowFog);
  for (size_t i = 0; i < skies.size(); ++i) {
    SCOPED_TRACE(i + 1 == skies.size() ? "the power-up's sky" : "sky " + std::to_string(i));
    const auto& [sky, fog] = skies[i];
    // As a level sets its fog.
    const SceneLight light = LightFor(sky.top, sky.bottom, true, fog, 80, 300);
    EXPECT_NEAR(std::max({light.key.r, light.key.g, light.key.b}), 1, 1e-5f);
    for (const char* name : {"Green", "Pink", "Yellow"}) {
      const Vec3 colour(CrowdColor(name));
      EXPECT_LT(Apart(colour * light.key, colour), 0.06f) << name;
    }
    EXPECT_GE(std::min({light.rim.r, light.rim.g, light.rim.b}), 0);
    EXPECT_GE(std::min({light.fill.r, light.fill.g, light.fill.b}), 0);
    EXPECT_LT(glm::dot(light.occlusion, Vec3(0.2126f, 0.7152f, 0.0722f)), 0.25f);
    EXPECT_LT(Apart(Hazed(light, Vec3(0.8f, 0.84f, 0.92f), 300, kLevel), Vec3(sky.bottom)), 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLight, ::testing::ValuesIn(LevelNumbers()),
                         [](const auto& p) { return "level" + std::to_string(p.param); });

}  // namespace
}  // namespace thumparo
