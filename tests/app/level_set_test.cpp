// The whole level set played by the bot, each level from its own scene as the game starts it:
// the best bot wins every level and the camera keeps the runner in view all the way; the
// careless bot, which collects every colour and minds no wall or lava, loses some.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/game_session.h"
#include "app/run_report.h"
#include "content/assets.h"
#include "level/boss.h"
#include "level/camera_follow.h"
#include "level/camera_shake.h"
#include "level/player_manager.h"
#include "level_ui/in_game.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

constexpr int kLevelCount = 59;
constexpr int kMaxFrames = 4 * 60 * 60;

struct LevelPlay {
  std::string outcome;      // the run report's outcome ("won (…)", "failed: …")
  std::string leftTheView;  // the first frame the player was not wholly in view, or empty
};

// Empty while the player is in the main camera's view: its whole body while it runs, and the
// line from its feet to its head in the fight while the camera rests (the fight view stands
// beside the two fighters; the flight there, which takes the camera over the runner's head, and
// the shakes of the blows are not checked).
std::string WhereThePlayerLeftTheView(Engine& engine, int frame) {
  const PlayerManager* player = PlayerManager::instance.Get();
  const Boss* boss = Boss::instance.Get();
  using State = PlayerManager::PlayerControllerState;
  if (!player || player->myPCS == State::None) return {};
  const bool running = player->myPCS == State::Movement;
  const CameraFollow* follow = CameraFollow::instance.Get();
  const bool shaking = follow && follow->cameraShake && follow->cameraShake->Enabled();
  const bool fighting = player->myPCS == State::Stationary && InGame::instance &&
                        InGame::instance->fightingPanel &&
                        InGame::instance->fightingPanel->ActiveSelf() && player->myHealth > 0 &&
                        boss && boss->myHealth > 0 && !shaking;
  if (!running && !fighting) return {};
  const Camera* camera = Camera::Main(engine);
  // The player's trigger capsule ("myCollider") wraps its body, at every size.
  const Collider* collider = player->Object().GetComponentInChildren<CapsuleCollider>();
  if (!camera || !collider) return "no camera or no player collider";
  // Points on the capsule: the ends and the middle of its axis and, while running, four around
  // it at the centres of its end spheres and at its middle.
  const ColliderShape shape = collider->Shape();
  const float half = std::max(0.0f, shape.height / 2 - shape.radius);
  std::vector<Vec3> points = {Vec3(0, half + shape.radius, 0), Vec3(0),
                              Vec3(0, -half - shape.radius, 0)};
  for (const float y : {-half, 0.0f, half})
    for (const Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
      if (running) points.push_back(Vec3(0, y, 0) + side * shape.radius);
  for (const Vec3& point : points) {
    const Vec3 seen = camera->WorldToViewportPoint(
        collider->GetTransform().TransformPoint(point + collider->center));
    if (seen.z > camera->nearClipPlane && seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1)
      continue;
    const Vec3 at = player->GetTransform().Position();
    char text[160];
    std::snprintf(text, sizeof text,
                  "frame %d: player at x %.2f z %.2f, size %.2f; a point of its body shows at "
                  "viewport (%.3f, %.3f), depth %.2f",
                  frame, static_cast<double>(at.x), static_cast<double>(at.z),
                  static_cast<double>(player->mySize.x), static_cast<double>(seen.x),
                  static_cast<double>(seen.y), static_cast<double>(seen.z));
    return text;
  }
  return {};
}

LevelPlay Play(int level, AutoplayStyle style) {
  testing::TempDir dir;
  RunSetup setup;
  setup.options.scene = std::to_string(level);
  setup.options.autoplay = true;
  setup.options.autoplayStyle = style;
  setup.options.prefsPath = dir / "prefs.db";
  setup.assetsDir = SourceAssetsDir();
  setup.settings = LoadSettings(setup.assetsDir / "settings.json");
  std::ostringstream out;
  std::ostringstream err;
  std::string error;
  const std::unique_ptr<Engine> engine = StartGame(setup, out, err, error);
  if (!engine) return {"not started: " + error, {}};
  // Every physics step of every level checks the physics world's bookkeeping as it goes.
  engine->GetPhysics().ValidateEachStep(true);
  RunReport* report = engine->FindObjectOfType<RunReport>();
  LevelPlay play;
  for (int frame = 0; frame < kMaxFrames && !report->LevelEnded(); ++frame) {
    engine->Step(1.0 / 60.0);
    if (play.leftTheView.empty()) play.leftTheView = WhereThePlayerLeftTheView(*engine, frame);
  }
  report->TimedOut();
  play.outcome = report->LastOutcome();
  return play;
}

class EveryLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelTest, TheBotWinsItWithTheRunnerInViewAllTheWay) {
  const LevelPlay play = Play(GetParam(), AutoplayStyle::Best);
  EXPECT_EQ(play.outcome.rfind("won (", 0), 0u) << "level " << GetParam() << ": " << play.outcome;
  EXPECT_EQ(play.leftTheView, "") << "level " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, ::testing::Range(1, kLevelCount + 1));

// A level is lost by collecting badly: some of a handful spread over the set beat the careless
// bot. (Each careless run is also a run the best bot wins, above.)
TEST(CarelessBotTest, LosesSomeOfAHandfulOfLevels) {
  int lost = 0;
  std::string outcomes;
  for (const int level : {2, 5, 9, 14, 27, 41, 58}) {
    const LevelPlay play = Play(level, AutoplayStyle::Careless);
    if (play.outcome.rfind("failed", 0) == 0) ++lost;
    outcomes += "\n  level " + std::to_string(level) + ": " + play.outcome;
  }
  EXPECT_GT(lost, 0) << outcomes;
}

}  // namespace
}  // namespace thumparo
