// The table of the track the level builder leaves for the bot: a row for every piece the runner
// can meet, in build order, saying where it stands and how it moves, with handles to the live
// state the run changes.
#include "level/track_footprints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/assets.h"
#include "content/level/level_builder.h"
#include "content/level/level_file.h"
#include "level/bricks.h"
#include "level/button_gate.h"
#include "level/button_gate_press.h"
#include "level/color_point.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/game_master.h"
#include "level/obstacles.h"
#include "level/player_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"

namespace thumparo {
namespace {

// Takes z first and x last, the other way round from TrackPiece, so that pieces on the middle line
// can leave x out.
TrackPiece At(float z, PieceSettings settings, float x = 0) {
  return TrackPiece{x, z, std::move(settings)};
}

LevelData SmallTrack() {
  LevelData level;
  level.file = "footprints.json";
  level.environment.skies = {{Color(0.2f, 0.5f, 1, 1), colors::kWhite}};
  level.environment.fogColors = {Color(0.8f, 0.9f, 1, 1)};
  level.environment.waterTextures = {"lagoon"};
  level.environment.rainbowSky = {Color(1, 0, 1, 1), Color(0, 1, 1, 1)};
  level.environment.rainbowFog = Color(1, 0.8f, 1, 1);
  level.environment.rainbowWater = "rainbow";
  // The numbers in the tests below follow from these: a row of 2 with spacing 2 around x 1 puts
  // members at 0 and 2. The list goes straight to the builder without passing through the level
  // parser, so it is kept in track order by hand.
  level.pieces = {
      At(20, CrowdPiece{"Green", 2, CrowdLayout::Row, 2, 3}, 1),
      At(30, GatePiece{"Yellow", 15}),
      At(35, DiamondPiece{2, CrowdLayout::Column, 3}, -2),
      At(40, WallPiece{6, 3}, 2),
      At(45, LavaPiece{4, 10}, -1),
      At(50, ButtonPiece{10, 15}, 4),
      At(70, SwingingPiece{6}, 1),
      At(75, SlidingPiece{4}, 1.5f),
      At(80, SpinningPiece{7}, -3),
      At(85, RotatorPiece{90, 8, true}, 3),
      At(88, RotatorPiece{90, 8, false}),
      At(130, StopPointPiece{}),
      At(140, FinishPiece{}),
  };
  return level;
}

class TrackFootprintsTest : public ::testing::Test {
 protected:
  // The level is declared before the engine and has its value by the time the options are made
  // from it.
  TrackFootprintsTest() : engine(Options(level)) {
    EXPECT_TRUE(engine.LoadSceneNow("footprints"));
    // Through the first frames' set-ups.
    for (int i = 0; i < 2; ++i) engine.Step(1.0 / 60.0);
    const TrackFootprints* found = GameMaster::instance->GetComponent<TrackFootprints>();
    // Stays null when the component is missing. A constructor cannot use ASSERT, so each test
    // checks the pointer before it touches a row.
    if (found) table = &found->pieces;
  }

  static EngineOptions Options(const LevelData& data) {
    EngineOptions options;
    options.settings = LoadSettings(SourceAssetsDir() / "settings.json");
    options.scenes.push_back({"footprints", [data](Engine& e) { BuildLevelScene(e, data); }});
    return options;
  }

  // Keeps the table's order and returns pointers into it, so they hold as long as the table is not
  // changed. The table must have been checked for null first.
  std::vector<const Footprint*> Rows(FootprintKind kind) const {
    std::vector<const Footprint*> rows;
    for (const Footprint& row : *table)
      if (row.kind == kind) rows.push_back(&row);
    return rows;
  }

  LevelData level = SmallTrack();
  Engine engine;
  const std::vector<Footprint>* table = nullptr;
};

TEST_F(TrackFootprintsTest, ARowForEveryPieceTheRunnerCanMeetInBuildOrder) {
  ASSERT_NE(table, nullptr) << "the level master carries the table";
  using K = FootprintKind;
  // One piece may give several rows: the crowd of 2 and the 2 diamonds give one each per object,
  // and the button adds its own row and one for each of the two gate leaves. The stop point and
  // the finish give none. That makes 14 rows.
  const std::vector<std::pair<K, Sweep>> expected{
      {K::Member, Sweep::Fixed},
      {K::Member, Sweep::Fixed},
      {K::Gate, Sweep::Fixed},
      {K::Diamond, Sweep::Fixed},
      {K::Diamond, Sweep::Fixed},
      {K::Wall, Sweep::Fixed},
      {K::Lava, Sweep::Fixed},
      {K::Button, Sweep::Fixed},
      {K::Obstacle, Sweep::ButtonGate},
      {K::Obstacle, Sweep::ButtonGate},
      {K::Obstacle, Sweep::Swing},
      {K::Obstacle, Sweep::Slide},
      {K::Obstacle, Sweep::Disc},
      {K::Obstacle, Sweep::Disc},  // the harmless rotator has none
  };
  // Comparing whole lists catches a missing row, an extra one and a wrong order at once.
  std::vector<std::pair<K, Sweep>> rows;
  for (const Footprint& row : *table) rows.emplace_back(row.kind, row.sweep);
  EXPECT_EQ(rows, expected);
}

// Every object the contact rules act on has its row, so a new piece cannot hide from the bot.
TEST_F(TrackFootprintsTest, EveryPieceOfTheContactRulesHasItsRow) {
  ASSERT_NE(table, nullptr);
  std::set<const SceneObject*> listed;
  for (const Footprint& row : *table) {
    // A row may come without one of the two handles, so each is tested before use. Either of them
    // is enough to count the object as listed.
    if (row.object) listed.insert(row.object.Get());
    if (row.trigger) listed.insert(&row.trigger->Object());
  }
  int pieces = 0;
  for (SceneObject* object : engine.AllObjects()) {
    // Obstacles and lava are known by their tags, the other pieces by the component that handles
    // the contact. A new kind of piece has to be added to this condition to be covered.
    const bool hurts = object->CompareTag("Obstacles") || object->CompareTag("Lava");
    if (!hurts && !object->GetComponent<Enemy>() && !object->GetComponent<Diamond>() &&
        !object->GetComponent<ColorPoint>() && !object->GetComponent<Bricks>() &&
        !object->GetComponent<D_Button>())
      continue;
    ++pieces;
    EXPECT_TRUE(listed.count(object)) << object->Name() << " has no row";
  }
  // The loop shows that no piece lacks a row; the equal count shows that the table has no row to
  // spare, such as a duplicate.
  EXPECT_EQ(pieces, static_cast<int>(table->size()));
}

TEST_F(TrackFootprintsTest, StandingPiecesGiveWhereTheyStandAndTheirColour) {
  ASSERT_NE(table, nullptr);
  const PlayerManager& player = *PlayerManager::instance;
  const auto members = Rows(FootprintKind::Member);
  ASSERT_EQ(members.size(), 2u);
  for (size_t i = 0; i < members.size(); ++i) {
    const Footprint& member = *members[i];
    EXPECT_FLOAT_EQ(member.at.x, i == 0 ? 0.0f : 2.0f);
    EXPECT_FLOAT_EQ(member.at.z, 20);
    EXPECT_EQ(member.at, member.object->GetTransform().Position());
    ASSERT_NE(member.object->GetComponent<Enemy>(), nullptr);
    EXPECT_EQ(member.color, member.object->GetComponent<Enemy>()->myColor);
    EXPECT_TRUE(ColorsMatch(member.color, player.greenMat->Color()));
  }
  // Rows returns a temporary list, but the reference is to the row in the table and stays good
  // after the list is gone.
  const Footprint& gate = *Rows(FootprintKind::Gate).at(0);
  EXPECT_EQ(gate.colorName, "Yellow");
  EXPECT_EQ(gate.color, player.yellowMat->Color());
  EXPECT_FLOAT_EQ(gate.at.z, 30);
  EXPECT_FLOAT_EQ(gate.box.min.x, -7.5f);
  EXPECT_FLOAT_EQ(gate.box.max.x, 7.5f);
  // Goes from the trigger to its ColorPoint and back to the collider, which proves that the handle
  // sits on the object that changes the colour.
  EXPECT_EQ(gate.trigger.Get(), gate.trigger->GetComponent<ColorPoint>()->GetComponent<Collider>());

  const auto diamonds = Rows(FootprintKind::Diamond);
  ASSERT_EQ(diamonds.size(), 2u);
  EXPECT_FLOAT_EQ(diamonds[1]->at.z, 38);
  EXPECT_FLOAT_EQ(diamonds[1]->at.x, -2);

  const Footprint& lava = *Rows(FootprintKind::Lava).at(0);
  // Across the track the piece's x is the middle: -1 with a width of 4 gives -3 to 1. Along the
  // track its z is the near edge: 45 with a length of 10 ends at 55.
  EXPECT_FLOAT_EQ(lava.box.min.x, -3);
  EXPECT_FLOAT_EQ(lava.box.max.x, 1);
  EXPECT_FLOAT_EQ(lava.box.min.z, 45);
  EXPECT_FLOAT_EQ(lava.box.max.z, 55);
}

TEST_F(TrackFootprintsTest, MovingObstaclesSayHowTheyMove) {
  ASSERT_NE(table, nullptr);
  std::vector<const Footprint*> moving;
  for (const Footprint* row : Rows(FootprintKind::Obstacle))
    if (row->sweep != Sweep::ButtonGate) moving.push_back(row);
  // The gate's leaves are left out, so the rest follow in build order: swinging, sliding,
  // spinning, rotator. The indices below rely on it.
  ASSERT_EQ(moving.size(), 4u);
  const Footprint& swing = *moving[0];
  EXPECT_FLOAT_EQ(swing.pivot.x, 1);
  EXPECT_FLOAT_EQ(swing.pivot.y, 6.6f) << "the hinge, above the bar it swings";
  EXPECT_FLOAT_EQ(swing.reach, 6);
  const Footprint& slide = *moving[1];
  // The pivot is an edge here, not the middle: x 1.5 less half the width of 4 is -0.5, and the
  // reach is that half, 2.
  EXPECT_FLOAT_EQ(slide.pivot.x, -0.5f) << "its left edge as built";
  EXPECT_FLOAT_EQ(slide.reach, 2);
  EXPECT_FLOAT_EQ(slide.slideTo, Obstacles::kSlideX);
  for (size_t i : {2u, 3u}) {
    // The reach is half the bar's length: 7 gives 3.5 for the spinning piece, 8 gives 4 for the
    // rotator.
    const Footprint& disc = *moving[i];
    EXPECT_FLOAT_EQ(disc.pivot.x, i == 2 ? -3.0f : 3.0f);
    EXPECT_FLOAT_EQ(disc.pivot.z, i == 2 ? 80.0f : 85.0f);
    EXPECT_FLOAT_EQ(disc.reach, i == 2 ? 3.5f : 4.0f);
  }
  for (const Footprint* row : Rows(FootprintKind::Obstacle)) {
    ASSERT_TRUE(row->trigger);
    EXPECT_TRUE(row->trigger->Object().CompareTag("Obstacles"));
    EXPECT_TRUE(row->trigger->isTrigger);
  }
}

// The handles are the very state the run changes: a touched member's object, a gate's trigger,
// a wall's first brick, the leaf that shuts a button's gate.
TEST_F(TrackFootprintsTest, TheLiveStateIsTheRunsOwn) {
  ASSERT_NE(table, nullptr);
  const Footprint& wall = *Rows(FootprintKind::Wall).at(0);
  const Bricks* bricks = wall.trigger->GetComponent<Bricks>();
  ASSERT_NE(bricks, nullptr);
  // Compares the handles themselves, so a row holding some other brick in the same state would not
  // pass.
  EXPECT_EQ(wall.firstBrick.Get(), bricks->brickss.at(0).Get());
  EXPECT_TRUE(wall.firstBrick->isKinematic);

  const Footprint& button = *Rows(FootprintKind::Button).at(0);
  const D_Button* presser = button.trigger->GetComponent<D_Button>();
  ASSERT_TRUE(presser && presser->obstacle_d);
  EXPECT_EQ(button.gateLeaf.Get(), presser->obstacle_d->oc1.Get());
  EXPECT_TRUE(button.gateLeaf->Enabled());

  const Footprint& member = *Rows(FootprintKind::Member).at(0);
  // Changes the member through the game's own call. The row is const and is not written again, so
  // the next line sees the change through the handle alone.
  member.object->GetComponent<Enemy>()->Deactivate();
  EXPECT_FALSE(member.object->ActiveInHierarchy());
}

}  // namespace
}  // namespace thumparo
