#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/render_gl_context.h"
#include "frontend/render_level_scene.h"
#include "frontend/render_pixels.h"
#include "frontend/scene/scene_renderer.h"
#include "level/boss.h"
#include "level/player_manager.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_renderer.h"

namespace thumparo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The first sky and fog of level 1 (assets/levels/1.json) and the floor of every level.
const Color kSkyTop{0x4F / 255.0f, 0xA8 / 255.0f, 1, 1};
const Color kSkyBottom{0xDD / 255.0f, 0xF1 / 255.0f, 1, 1};
const Color kFloor{0.80f, 0.84f, 0.92f, 1};

class LevelRendering : public ::testing::Test {
 protected:
  FramePixels Draw(testing::RunningLevel& level, const std::string& suffix = "") {
    SceneRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.Initialize(error)) << error;
    renderer.Render(level.GetEngine(), kWidth, kHeight);
    stats = renderer.LastStats();
    FramePixels frame = ReadFramePixels(kWidth, kHeight);
    testing::KeepRender(frame, suffix);
    return frame;
  }

  // Where `world` lands on the picture, in pixels from the top left.
  static Vec2 OnScreen(testing::RunningLevel& level, const Vec3& world) {
    const Vec3 viewport = level.GetEngine().GetRender().MainCamera()->WorldToViewportPoint(world);
    return {viewport.x * kWidth, (1 - viewport.y) * kHeight};
  }

  static Color PlayerColor() {
    return PlayerManager::instance->GetComponentInChildren<SkinnedRenderer>()->Material()->Color();
  }

  testing::GlTestContext gl{kWidth, kHeight};
  RenderStats stats;
};

TEST_F(LevelRendering, LevelOneUnderwayShowsSkyTrackAndThePinkPlayer) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  testing::RunningLevel level("1", kWidth, kHeight);
  ASSERT_TRUE(level.Loaded());
  level.StartAndRun(90);
  ASSERT_GT(PlayerManager::instance->GetTransform().Position().z, 5) << "the run has not started";
  const FramePixels frame = Draw(level);

  // Not blank: the top and the bottom of the picture differ.
  EXPECT_GT(testing::Distance(frame.At(kWidth / 2, 2), frame.At(kWidth / 2, kHeight - 2)), 0.05f);

  // The camera looks down on the track, so the horizon's sky fills the top rows: a colour from
  // the sky's gradient (the fog melts into its bottom end), never the track's.
  for (const int x : {10, kWidth / 2, kWidth - 10}) {
    EXPECT_LT(testing::DistanceToSpan(frame.At(x, 1), kSkyBottom, kSkyTop), 0.06f) << "x " << x;
  }

  // The track fills the bottom middle in its own colour, and not the top of the screen.
  EXPECT_GT(testing::CountNear(frame, kWidth / 2 - 60, kHeight - 140, kWidth / 2 + 60, kHeight - 20,
                               kFloor, 0.1f),
            120 * 120 * 3 / 4);
  EXPECT_EQ(testing::CountNear(frame, 0, 0, kWidth, kHeight / 40, kFloor, 0.04f), 0);

  // The player's pink shows in the lower middle, where the player runs.
  EXPECT_EQ(PlayerManager::instance->myColorName, "Pink");
  EXPECT_GT(testing::CountNear(frame, kWidth / 2 - 100, kHeight / 2, kWidth / 2 + 100,
                               kHeight * 3 / 4, PlayerColor(), 0.15f),
            2000);

  // The crowd of the level shares instanced draws.
  EXPECT_GT(stats.instances, 4 * stats.drawCalls);
}

struct Moment {
  const char* level;
  bool fight;  // played by the bot up to the fight view, else just under way
};

std::string MomentName(const ::testing::TestParamInfo<Moment>& info) {
  return std::string("level") + info.param.level + (info.param.fight ? "AtTheFight" : "MidRun");
}

class LevelMoments : public LevelRendering, public ::testing::WithParamInterface<Moment> {};

// Each level mid-run and at the fight view: the player and, at the fight, the boss are drawn in
// their colours where the camera sees them, with the sky behind.
TEST_P(LevelMoments, ShowThePlayerTheBossAndTheSky) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  const Moment moment = GetParam();
  testing::RunningLevel level(moment.level, kWidth, kHeight);
  ASSERT_TRUE(level.Loaded());
  if (moment.fight)
    ASSERT_TRUE(level.PlayToFight(60)) << "the bot never reached the fight";
  else
    level.StartAndRun(120);
  const FramePixels frame = Draw(level);

  // The player's chest, in the player's colour, around where it projects.
  const Transform& player = PlayerManager::instance->GetTransform();
  const Vec2 chest = OnScreen(level, player.Position() + Vec3(0, 1.6f * player.LocalScale().y, 0));
  const int x0 = std::clamp(static_cast<int>(chest.x) - 90, 0, kWidth);
  const int x1 = std::clamp(static_cast<int>(chest.x) + 90, 0, kWidth);
  const int y0 = std::clamp(static_cast<int>(chest.y) - 120, 0, kHeight);
  const int y1 = std::clamp(static_cast<int>(chest.y) + 120, 0, kHeight);
  EXPECT_GT(testing::CountNear(frame, x0, y0, x1, y1, PlayerColor(), 0.15f), 1000)
      << "player near (" << chest.x << ", " << chest.y << ")";
  EXPECT_GT(chest.x, 0);
  EXPECT_LT(chest.x, kWidth);

  if (moment.fight) {
    // The fight view looks across the track from far enough to hold the whole boss: it stands
    // in its blue, the sky shows above.
    const Color boss =
        Boss::instance->GetComponentInChildren<SkinnedRenderer>()->Material()->Color();
    EXPECT_GT(testing::CountNear(frame, 0, 0, kWidth, kHeight, boss, 0.15f), 1500);
    const Material& sky = *level.GetEngine().GetRender().SkyMaterial();
    EXPECT_LT(testing::DistanceToSpan(frame.At(kWidth / 2, 0), sky.GetColor(kBottomColor),
                                      sky.GetColor(kTopColor)),
              0.06f);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMoments,
                         ::testing::Values(Moment{"1", false}, Moment{"2", false},
                                           Moment{"3", false}, Moment{"1", true}, Moment{"2", true},
                                           Moment{"3", true}),
                         MomentName);

// A grown player's plus point rises just above its head, at the player's place on the screen,
// not high up by the camera at the edge of the picture.
TEST_F(LevelRendering, APointRisesAboveTheGrownPlayersHead) {
  THUMPARO_SKIP_WITHOUT_GL(gl);
  testing::RunningLevel level("2", kWidth, kHeight);
  ASSERT_TRUE(level.Loaded());
  level.StartAndRun(60);
  PlayerManager& player = *PlayerManager::instance;
  // Off to the side, as when steering round a wall, and grown to the largest size.
  Transform& root = player.GetTransform();
  root.SetPosition(root.Position() + Vec3(-2.5f, 0, 0));
  for (int i = 0; i < 40; ++i) player.IncreaseTheSize();
  level.Run(40);  // the last point has faded
  const FramePixels before = Draw(level, "-before");
  // At the largest size only the point shows; drawn at once, nothing else has moved.
  player.IncreaseTheSize();
  const FramePixels after = Draw(level, "-after");

  const Transform& body = player.GetTransform();
  const float scale = body.LocalScale().y;
  const Vec2 feet = OnScreen(level, body.Position());
  const Vec2 head = OnScreen(level, body.Position() + Vec3(0, 1.9f * 1.6f * scale, 0));
  int left = kWidth, right = -1, top = kHeight, bottom = -1, changed = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (testing::Distance(before.At(x, y), after.At(x, y)) < 0.08f) continue;
      ++changed;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_GT(changed, 300) << "no point drawn";
  const float height = feet.y - head.y;  // the figure's height on screen
  EXPECT_GT(left, 0) << "the point reaches the left edge";
  EXPECT_NEAR((left + right) / 2.0f, head.x, height * 0.3f);
  EXPECT_LT(bottom, head.y + height * 0.1f) << "the point hangs over the face";
  EXPECT_GT(top, head.y - height * 0.8f) << "the point floats far above the head";
  EXPECT_LT(right - left, height) << "the point is bigger than the player";
}

}  // namespace
}  // namespace thumparo
