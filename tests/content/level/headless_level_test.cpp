// A level built in a headless engine leaves out what only the eye reads, and plays exactly as the
// same level drawn; a gem's turn is never in its transform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/assets.h"
#include "content/level/level_builder.h"
#include "level/game_master.h"
#include "level/player_manager.h"
#include "level/rotator.h"
#include "level_ui/in_game.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_renderer.h"
#include "support/plain_level.h"

namespace thumparo {
namespace {

// The distance along the track comes first and x last, so a piece on the centre line can leave x
// out.
TrackPiece At(float z, PieceSettings settings, float x = 0) {
  return TrackPiece{x, z, std::move(settings)};
}

// Crowds in the runner's lane and out of it, diamonds, a turning blade beside the lane.
LevelData PickupLevel() {
  // LeftOutTest counts what is laid here: 3 + 2 crowd members, 3 + 2 gems and one blade. Change a
  // number here and its expected counts must follow.
  return testing::PlainLevel("pickups.json",
                             {
                                 At(15, CrowdPiece{"Pink", 3, CrowdLayout::Row, 2, 3}),
                                 At(20, DiamondPiece{3}),
                                 At(25, CrowdPiece{"Green", 2}, 5),
                                 At(30, DiamondPiece{2}, -5),
                                 At(40, RotatorPiece{90, 4, false}, 6),
                                 At(60, StopPointPiece{}),
                                 At(70, FinishPiece{}),
                             });
}

// One engine playing the pickup level. Outcome reads the rules' static instances rather than this
// engine's own objects, so keep one Played alive at a time.
struct Played {
  explicit Played(bool headless) : engine(Options(headless)) {
    EXPECT_TRUE(engine.LoadSceneNow("pickups"));
    Frames(2);
  }

  static EngineOptions Options(bool headless) {
    EngineOptions options;
    options.settings = LoadSettings(SourceAssetsDir() / "settings.json");
    options.scenes.push_back({"pickups", [](Engine& e) { BuildLevelScene(e, PickupLevel()); }});
    options.headless = headless;
    return options;
  }

  void Frames(int count) {
    // Time advances by a fixed sixtieth of a second, whatever the real clock does, so two engines
    // given the same number of frames see the same time steps.
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  }

  // What a rule can have changed: the run's counters, where the runner is, every log line.
  std::vector<std::string> Outcome() {
    const GameMaster& master = *GameMaster::instance;
    const Vec3 at = PlayerManager::instance->GetTransform().Position();
    // std::to_string writes six decimals, so two runs compare equal when their positions agree to
    // that precision.
    std::vector<std::string> outcome = {
        "diamonds " + std::to_string(master.diamondsCount),
        "runner " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z),
        "size " + std::to_string(PlayerManager::instance->GetTransform().LocalScale().x)};
    for (const LogLine& line : engine.GetLog().Lines()) outcome.emplace_back(line.text);
    return outcome;
  }

  template <class T>
  std::vector<T*> All() const {
    return engine.FindObjectsOfType<T>();
  }

  Engine engine;
};

class LeftOutTest : public ::testing::TestWithParam<bool> {};

TEST_P(LeftOutTest, IdleMembersPoseOnlyWhenDrawnAndGemsTurnWhereDrawn) {
  const bool headless = GetParam();
  Played played(headless);
  // Half a second of play: a turn written into a gem's transform would by now have moved it off
  // the identity rotation checked below.
  played.Frames(30);
  const std::vector<Rotator*> rotators = played.All<Rotator>();
  // If gems were turned by a Rotator as well, this would find six: the blade and five gems.
  ASSERT_EQ(rotators.size(), 1u) << "the blade's turn is a rule's: it turns headless too";
  EXPECT_EQ(rotators[0]->Object().Name(), "Rotator");
  int gems = 0;
  for (const MeshRenderer* look : played.All<MeshRenderer>()) {
    if (look->Object().Name() != "Gem") continue;
    ++gems;
    EXPECT_EQ(look->turnSpeed, 120);
    EXPECT_EQ(look->GetTransform().LocalRotation(), kIdentityRotation)
        << "a gem's turn is worked out where it is drawn, never in its transform";
  }
  EXPECT_EQ(gems, 5);

  int members = 0;
  for (const SkinnedRenderer* figure : played.All<SkinnedRenderer>()) {
    // Figures that do not hang under a "Member", such as the runner's, are passed over.
    if (figure->Object().Parent()->Name() != "Member") continue;
    ++members;
    // One comparison checks both ways: a drawn member must have an animator and a headless one
    // must not.
    EXPECT_EQ(figure->GetComponent<Animator>() == nullptr, headless);
  }
  EXPECT_EQ(members, 5);
  EXPECT_NE(PlayerManager::instance->GetComponentInChildren<Animator>(), nullptr)
      << "the runner's pose is read by the fight: it keeps its animator";
}

INSTANTIATE_TEST_SUITE_P(DrawnAndHeadless, LeftOutTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Headless" : "Drawn"; });

// Five seconds of a run from the tap, in an engine of its own.
std::vector<std::string> RunOf(bool headless) {
  // The engine is local, so it is gone before the caller's next run builds its own.
  Played played(headless);
  InGame::instance->TapToStart();
  played.Frames(60 * 5);
  // Two runs that never met a pickup would also match, so each run must first prove that it
  // collected something.
  EXPECT_GT(GameMaster::instance->diamondsCount, 0) << "the runner went through the pickups";
  return played.Outcome();
}

TEST(HeadlessPlayTest, PlaysFrameForFrameAsTheSameLevelDrawn) {
  // The drawn run is finished and stored before the headless engine exists, which keeps the shared
  // static instances from mixing.
  const std::vector<std::string> drawn = RunOf(false);
  EXPECT_EQ(RunOf(true), drawn);
}

}  // namespace
}  // namespace thumparo
