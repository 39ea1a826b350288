// Colour shapes in a level built in code: with the setting on, every crowd member, gate, the
// player and the heads-up display's colour icon wear their colour's shape, following the player's
// colour and the rainbow; with it off nothing anywhere wears one. The menu's switch stores the
// setting, a restart keeps it, and the next level reads it when it starts.
#include "level/colour_shapes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/assets.h"
#include "content/level/level_builder.h"
#include "content/level/level_file.h"
#include "content/level/level_looks.h"
#include "foundation/pref_keys.h"
#include "level/color_point.h"
#include "level/enemy.h"
#include "level/player_manager.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/image.h"
#include "support/flow_game.h"
#include "support/plain_level.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

// Checks the mark that renderers and the display's icon carry for a colour, by building a scene,
// changing the player's state and comparing `colourMark` with what `ShapeOfColour` gives. The
// fixture's tests call `Start` first, because it creates the engine and loads the scene behind
// `Player` and `Icon`, and then step frames so that a change can reach the marks. The last two
// tests go without the fixture: one checks the colours in the real level files, the other carries
// the stored setting through the menu and a restart.
LevelData ColourfulLevel() {
  return testing::PlainLevel("colours.json", {{-2, 20, CrowdPiece{"Green", 2}},
                                              {0, 24, CrowdPiece{"Pink", 2}},
                                              {2, 28, CrowdPiece{"Yellow", 2}},
                                              {0, 40, GatePiece{"Yellow"}},
                                              {0, 50, GatePiece{"Green"}},
                                              {0, 900, StopPointPiece{}},
                                              {0, 910, FinishPiece{}}});
}

class ColourShapesLevel : public ::testing::Test {
 protected:
  // The setting is written between the engine's construction and the scene's load: the preferences
  // need the engine, and the level reads the setting as it starts, so a later write would come too
  // late. With `on` false nothing is written, so the off case also covers the setting's default.
  void Start(bool on) {
    EngineOptions options;
    const LevelData level = ColourfulLevel();
    // The level is captured by value because the engine keeps this builder after the local `level`
    // has gone.
    options.scenes.push_back({"colours", [level](Engine& e) { BuildLevelScene(e, level); }});
    engine = std::make_unique<Engine>(std::move(options));
    if (on) Write(engine->GetPrefs(), keys::kColourShapes, 1);
    ASSERT_TRUE(engine->LoadSceneNow("colours"));
    Frames(40);  // past the display's set-up
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(1.0 / 60.0);
  }
  // Both helpers follow a static instance without a null check, so they may be used only once
  // `Start` has loaded the scene.
  PlayerManager& Player() { return *PlayerManager::instance; }
  Image& Icon() { return *InGame::instance->partnerImg; }

  std::unique_ptr<Engine> engine;
};

TEST_F(ColourShapesLevel, OnEveryMemberGatePlayerAndTheIconWearTheirColoursShape) {
  Start(true);
  int members = 0;
  for (Enemy* member : engine->FindObjectsOfType<Enemy>()) {
    // Yellow is the fallback: a member that matches neither Green nor Pink is held to Yellow's
    // shape, so a fourth crowd colour in the level needs its own branch here.
    const char* colour = ColorsMatch(member->myColor, CrowdColor("Green"))  ? "Green"
                         : ColorsMatch(member->myColor, CrowdColor("Pink")) ? "Pink"
                                                                            : "Yellow";
    EXPECT_EQ(member->skmr->colourMark, ShapeOfColour(colour)) << colour;
    ++members;
  }
  // Three crowds of 2 make 6. Without the count, the loop above would pass even if it found no
  // members.
  EXPECT_EQ(members, 6);
  for (ColorPoint* gate : engine->FindObjectsOfType<ColorPoint>()) {
    for (MeshRenderer* part : gate->Object().GetComponentsInChildren<MeshRenderer>()) {
      // A gate has other mesh parts besides its pane. Only the pane may carry the shape, so the
      // rest must stay at None even with the setting on.
      const bool pane = part->Object().Name() == "Pane";
      EXPECT_EQ(part->colourMark, pane ? ShapeOfColour(gate->myColor) : ColourShape::None)
          << gate->myColor << " " << part->Object().Name();
    }
  }
  // The player starts pink.
  EXPECT_EQ(Player().skmr->colourMark, ColourShape::Triangle);
  EXPECT_EQ(Icon().colourMark, ColourShape::Triangle);
}

TEST_F(ColourShapesLevel,
       OnThePlayerAndTheIconFollowTheColourTheRainbowGivesTheStarAndTheFightNone) {
  Start(true);
  Player().ChangeTheColor("Yellow");
  // The marks are read after a stepped frame, not straight after the call, here and after each
  // later change.
  Frames(1);
  EXPECT_EQ(Player().skmr->colourMark, ColourShape::Square);
  EXPECT_EQ(Icon().colourMark, ColourShape::Square);
  InGame::instance->RaindowPowerUp();
  Frames(1);
  EXPECT_EQ(Player().skmr->colourMark, kRainbowShape);
  EXPECT_EQ(Icon().colourMark, ColourShape::Square);  // the colour the player goes back to
  // The rainbow is ended by hand instead of being waited out, and before the new colour is given,
  // so the Green check also covers the way back from the star.
  InGame::instance->powerUpFilled = false;
  Player().TakeOffRainbow();
  Player().ChangeTheColor("Green");
  Frames(1);
  EXPECT_EQ(Player().skmr->colourMark, ColourShape::Circle);
  EXPECT_EQ(Icon().colourMark, ColourShape::Circle);
  // Past the stop point, on the way to the fight.
  Player().myPCS = PlayerManager::PlayerControllerState::Stationary;
  // The player's colour is still Green here. Only its state has changed, so its mark depends on
  // both, while the icon's follows the colour alone.
  Frames(1);
  EXPECT_EQ(Player().skmr->colourMark, ColourShape::None);
  EXPECT_EQ(Icon().colourMark, ColourShape::Circle);
}

TEST_F(ColourShapesLevel, OffNothingAnywhereWearsAShapeWhateverThePlayerDoes) {
  Start(false);
  // A colour change and the rainbow are the same steps that give shapes when the setting is on, so
  // a mark that ignored the setting would show up here.
  Player().ChangeTheColor("Green");
  InGame::instance->RaindowPowerUp();
  Frames(5);
  // The instance exists with the setting off too; it reports off instead of being absent.
  EXPECT_FALSE(ColourShapes::instance->On());
  // The walk may meet one renderer several times, by itself and through its parents. That is
  // harmless, as it only reads.
  for (SceneObject* object : engine->AllObjects()) {
    for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true))
      EXPECT_EQ(renderer->colourMark, ColourShape::None) << object->Name();
    for (Image* image : object->GetComponentsInChildren<Image>(true))
      EXPECT_EQ(image->colourMark, ColourShape::None) << object->Name();
  }
}

TEST(ColourShapesTest, EveryCrowdColourOfTheLevelsHasItsOwnShapeApartFromTheRainbows) {
  std::set<std::string> colours;
  // The colours come from the level files themselves, so a level that brings in a new crowd or
  // gate colour fails here until that colour has a shape. The set drops repeats across files.
  for (const auto& entry : std::filesystem::directory_iterator(SourceAssetsDir() / "levels")) {
    if (entry.path().extension() != ".json") continue;
    for (const TrackPiece& piece : LoadLevelFile(entry.path()).pieces) {
      if (const auto* crowd = std::get_if<CrowdPiece>(&piece.settings))
        colours.insert(crowd->color);
      if (const auto* gate = std::get_if<GatePiece>(&piece.settings)) colours.insert(gate->color);
    }
  }
  ASSERT_FALSE(colours.empty());
  // Starting with the rainbow's shape makes a colour that shares it fail the insert below, just as
  // two colours with one shape would: the second insert returns false.
  std::set<ColourShape> shapes{kRainbowShape};
  for (const std::string& colour : colours) {
    const ColourShape shape = ShapeOfColour(colour);
    EXPECT_NE(shape, ColourShape::None) << colour;
    EXPECT_TRUE(shapes.insert(shape).second) << colour << " shares its shape";
  }
  EXPECT_EQ(ShapeOfColour("Blue"), ColourShape::None);
}

TEST(ColourShapesTest, TheMenusSwitchStoresTheSettingARestartKeepsItAndTheNextLevelReadsIt) {
  const testing::TempDir folder;
  const std::string prefs = (folder / "prefs.db").string();
  {
    // The inner scope is the restart: this game is destroyed before the next one opens the same
    // preferences file, so the value can only arrive through that file.
    testing::FlowGame game({"1"}, true, prefs);
    game.Set(keys::kPrivacyAccepted, 10);
    game.Start("MenuManger");
    game.Seconds(4);
    ASSERT_TRUE(game.Press("Setting_Btn"));
    // The button is named for what pressing it does, so the On button shows while the setting is
    // off, and the OFF button once it is on.
    EXPECT_TRUE(game.Shown("ColourShapes_On"));  // off at first
    ASSERT_TRUE(game.Press("ColourShapes_On"));
    EXPECT_TRUE(game.Shown("ColourShapes_OFF"));
    EXPECT_EQ(game.Int(keys::kColourShapes), 1);
    game.Frames(1);
  }
  testing::FlowGame game({"1"}, true, prefs);
  game.Start("MenuManger");
  game.Seconds(4);
  ASSERT_TRUE(game.Press("Setting_Btn"));
  EXPECT_TRUE(game.Shown("ColourShapes_OFF"));  // the row shows it on
  game.Start("1");
  EXPECT_TRUE(ColourShapes::instance->On());
  EXPECT_EQ(PlayerManager::instance->skmr->colourMark, ColourShape::Triangle);
  // Switched off in the menu, the next level starts without shapes.
  game.Start("MenuManger");
  game.Seconds(4);
  ASSERT_TRUE(game.Press("Setting_Btn"));
  ASSERT_TRUE(game.Press("ColourShapes_OFF"));
  EXPECT_EQ(game.Int(keys::kColourShapes), 0);
  // The same game goes on from here without a restart, so the level must read the setting at each
  // start and not keep the earlier 1.
  game.Start("1");
  EXPECT_FALSE(ColourShapes::instance->On());
  EXPECT_EQ(PlayerManager::instance->skmr->colourMark, ColourShape::None);
}

}  // namespace
}  // namespace thumparo
