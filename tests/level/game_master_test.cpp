// The level master's start: references, saved values, and the environment it picks and restores.
#include <gtest/gtest.h>

#include <set>

#include "level/water_handler.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/mesh_renderer.h"
#include "tiny_level.h"

namespace thumparo::testing {
namespace {

// Checks the level master's start and the environment it sets, through its own fields and the
// engine's render state. Each test builds a `TinyLevel`, prepares preferences, waters or lists,
// and only then calls `Settle`, which lets the start run. What is prepared after that call is not
// picked up. The sky index drawn at the start ties the tests together, as it selects the sky, the
// fog colour and the water texture alike.
TEST(GameMasterTest, TakesTheReferencesAndTheSavedValuesOnce) {
  TinyLevel level;
  PreferencesStore& prefs = level.engine.GetPrefs();
  prefs.SetInt("TotalDiamonds", 33);
  prefs.SetInt("KickPower", 5);
  level.Settle();
  GameMaster& gm = *level.gm;
  EXPECT_EQ(gm.boss, level.boss);
  EXPECT_EQ(gm.finish, level.finish);
  EXPECT_EQ(gm.playerManager, level.player);
  EXPECT_EQ(gm.cameraFollow, level.cameraFollow);
  EXPECT_EQ(gm.uiManager, level.uiManager);
  EXPECT_TRUE(gm.gameEssentials && gm.savedData && gm.pointsGrade);
  EXPECT_EQ(gm.totalDiamonds, 33);
  EXPECT_EQ(gm.kickPower, 5);
  // This test writes no preference for these four, unlike the two values above.
  EXPECT_EQ(gm.MultXpower, 2);
  EXPECT_EQ(gm.lvlNumber, 1);
  EXPECT_EQ(gm.unlockKickPower, 10);
  EXPECT_EQ(gm.unlockMultXPower, 10);
  prefs.SetInt("TotalDiamonds", 99);
  level.Frames(5);
  EXPECT_EQ(gm.totalDiamonds, 33) << "read once at start";
}

TEST(GameMasterTest, SkyChoiceWhitensTheMeterOnlyFromTheFourthSky) {
  std::set<bool> seen;
  // Three skies give indices 0 to 2, so the meter never turns white. With four, index 3 is the one
  // that whitens it. Twelve seeds for each make 24 levels.
  for (int skies : {3, 4}) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      TinyLevel level({.skies = skies, .seed = seed});
      level.Settle();
      const GameMaster& gm = *level.gm;
      const size_t chosen = static_cast<size_t>(gm.randomSkybox);
      // The cast turns a negative index into a huge one, so this single check covers both ends
      // before the lists are indexed.
      ASSERT_LT(chosen, gm.skyboxs.size());
      EXPECT_EQ(level.engine.GetRender().SkyMaterial(), gm.skyboxs[chosen]);
      EXPECT_EQ(level.engine.GetRender().FogColor(), gm.fogColors[chosen]);
      const bool white = gm.randomSkybox > 2;
      // Only the four-sky levels count, since only they can give both results. The set must end up
      // holding true and false.
      if (skies == 4) seen.insert(white);
      const Color expected = white ? Color(1, 1, 1, 1) : Color(0.2f, 0.6f, 1, 1);
      EXPECT_EQ(level.meterRow[0]->color, expected) << "seed " << seed;
      EXPECT_EQ(level.meterRow[2]->color, expected) << "seed " << seed;
      // The middle entry of the row keeps its blue whatever the sky, while its neighbours change.
      EXPECT_EQ(level.meterRow[1]->color, Color(0.2f, 0.6f, 1, 1));
    }
  }
  EXPECT_EQ(seen.size(), 2u) << "the seeds should cover both sides";
}

// Call it before `Settle`, so that the start can find the handler. Each water gets a material of
// its own, so a texture set on one does not show on the other by sharing.
SceneObject& AddWater(TinyLevel& level, const std::string& name) {
  SceneObject& water = level.engine.CreateObject(name);
  auto& surface = water.AddComponent<MeshRenderer>();
  surface.SetSharedMaterial(std::make_shared<Material>("Water", ShaderKind::Water));
  water.AddComponent<WaterHandler>().water = surface;
  return water;
}

TEST(GameMasterTest, RainbowEnvironmentIsUndoneToTheChoiceOfTheStart) {
  TinyLevel level({.skies = 4, .seed = 7});
  SceneObject& water = AddWater(level, "Water");
  AddWater(level, "Water2");
  level.Settle();
  GameMaster& gm = *level.gm;
  ASSERT_EQ(gm.waterHandler.size(), 2u);
  const size_t chosen = static_cast<size_t>(gm.randomSkybox);
  // Reads the texture afresh through the renderer at each call, so one helper serves before,
  // during and after the rainbow.
  const auto waterTexture = [&] {
    return water.GetComponent<MeshRenderer>()->Material()->MainTexture();
  };
  EXPECT_EQ(waterTexture(), gm.waterTextures[chosen]);

  // The rainbow is set off through the display, so this also covers the link from there to the
  // level master.
  level.inGame->RaindowPowerUp();
  EXPECT_EQ(level.engine.GetRender().SkyMaterial(), gm.skybox_MultColor);
  EXPECT_EQ(level.engine.GetRender().FogColor(), gm.fog_skboxColor);
  EXPECT_EQ(waterTexture(), gm.waterTex);

  // The sky, fog and water must return to the index drawn at the start. With four skies, a new
  // draw could land on another one.
  gm.Setting_Default_Skyboxs();
  EXPECT_EQ(gm.randomSkybox, static_cast<int>(chosen)) << "no new draw";
  EXPECT_EQ(level.engine.GetRender().SkyMaterial(), gm.skyboxs[chosen]);
  EXPECT_EQ(level.engine.GetRender().FogColor(), gm.fogColors[chosen]);
  EXPECT_EQ(waterTexture(), gm.waterTextures[chosen]);
}

TEST(GameMasterTest, LevelWithoutWaterStillSetsSkyAndFog) {
  TinyLevel level;
  level.Settle();
  EXPECT_TRUE(level.gm->waterHandler.empty());
  EXPECT_NE(level.engine.GetRender().SkyMaterial(), nullptr);
  EXPECT_EQ(level.engine.GetRender().FogColor(),
            level.gm->fogColors[static_cast<size_t>(level.gm->randomSkybox)]);
}

TEST(GameMasterTest, ShortFogListIsASceneErrorThatStopsTheSetUp) {
  TinyLevel level;
  // With the list empty, whatever index is drawn is out of range. The sky must still be null
  // afterwards, so the set-up has to stop before it applies even the part it could.
  level.gm->fogColors.clear();
  level.Settle();
  EXPECT_TRUE(level.engine.GetLog().ContainsFragment("GameMaster"));
  EXPECT_EQ(level.engine.GetRender().SkyMaterial(), nullptr);
}

TEST(GameMasterTest, ConfettiPlaysBothBurstsAndTheSound) {
  TinyLevel level;
  level.Settle();
  level.gm->ActivateConfetti();
  EXPECT_TRUE(level.gm->leftSparyConfetti->IsPlaying());
  EXPECT_TRUE(level.gm->rightSparyConfetti->IsPlaying());
  EXPECT_EQ(level.PlaysOf("confettinBlast"), 1);
}

}  // namespace
}  // namespace thumparo::testing
