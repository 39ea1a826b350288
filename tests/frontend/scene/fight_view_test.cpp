// The fight as the player sees it: the bot plays real levels up to the boss and through the
// fight. The fight viewpoint holds the whole boss (crown included) and the player below the
// display's bars on a portrait and a landscape window, and every hit's shake gives the camera
// back to where the fight view put it. The blows' impact leaves the fight as it was, and the
// final blow's punch-in gives the view back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frontend/render_level_scene.h"
#include "level/boss.h"
#include "level/camera_shake.h"
#include "level/fight_impact.h"
#include "level/player_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace thumparo {
namespace {

// A figure as a box in its model's space (the humanoid is 1.9 tall, facing +z): its width,
// its feet to the top of its head, and its reach forward with a punching arm.
constexpr float kHalfWidth = 0.5f;
constexpr float kHeight = 1.9f;
constexpr float kBack = -0.4f;
constexpr float kReach = 0.9f;
// The top of a crown's points, in the crown's own space.
constexpr float kCrownTop = 0.45f;
constexpr float kCrownHalf = 0.4f;

struct ScreenBox {
  Vec2 min{1e9f, 1e9f};
  Vec2 max{-1e9f, -1e9f};
  void Add(Vec2 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
};

std::string Describe(const ScreenBox& box) {
  return "x " + std::to_string(box.min.x) + ".." + std::to_string(box.max.x) + " y " +
         std::to_string(box.min.y) + ".." + std::to_string(box.max.y);
}

void AddFigure(const Camera& camera, const Transform& model, ScreenBox& box) {
  for (const float x : {-kHalfWidth, kHalfWidth})
    for (const float y : {0.0f, kHeight})
      for (const float z : {kBack, kReach})
        box.Add(Vec2(camera.WorldToScreenPoint(model.TransformPoint(Vec3(x, y, z)))));
}

void AddCrown(const Camera& camera, const Transform& crown, ScreenBox& box) {
  for (const float x : {-kCrownHalf, kCrownHalf})
    for (const float z : {-kCrownHalf, kCrownHalf})
      box.Add(Vec2(camera.WorldToScreenPoint(crown.TransformPoint(Vec3(x, kCrownTop, z)))));
}

const Transform* ChildNamed(const Transform& parent, const std::string& name) {
  for (const Transform* child : parent.Children())
    if (child->Object().Name() == name) return child;
  return nullptr;
}

// The lowest edge of the display's bars on the screen, in pixels from the bottom.
float BarsBottom(Engine& engine) {
  const Canvas& canvas = *engine.FindObject("Canvas")->GetComponent<Canvas>();
  float bottom = static_cast<float>(engine.ScreenHeight());
  for (const char* name : {"PlayerHealth", "BossHealth"}) {
    const auto corners = engine.FindObject(name)->GetComponent<UiRect>()->WorldCorners();
    for (const Vec3& corner : corners)
      bottom = std::min(
          bottom,
          canvas.CanvasToScreen(Vec2(corner), engine.ScreenWidth(), engine.ScreenHeight()).y);
  }
  return bottom;
}

struct FightCase {
  const char* name;
  const char* level;
  int width;
  int height;
  // The careless bot comes to the fight small: the boss steps closer and the view turns.
  AutoplayStyle style = AutoplayStyle::Best;
};

class FightView : public ::testing::TestWithParam<FightCase> {};

TEST_P(FightView, HoldsTheWholeBossAndThePlayerBelowTheBars) {
  const FightCase& c = GetParam();
  testing::RunningLevel level(c.level, c.width, c.height);
  ASSERT_TRUE(level.Loaded());
  ASSERT_TRUE(level.PlayToFight(40, 120 * 60, c.style));
  Engine& engine = level.GetEngine();
  const Camera& camera = *Camera::Main(engine);
  const Boss& boss = *Boss::instance;

  ScreenBox bossBox;
  AddFigure(camera, boss.boss->GetTransform(), bossBox);
  const Transform* crown = ChildNamed(boss.GetTransform(), "Crown");
  ASSERT_NE(crown, nullptr);
  AddCrown(camera, *crown, bossBox);
  const Transform* player = ChildNamed(PlayerManager::instance->GetTransform(), "Model");
  ASSERT_NE(player, nullptr);
  ScreenBox playerBox;
  AddFigure(camera, *player, playerBox);

  const float bars = BarsBottom(engine);
  const float width = static_cast<float>(c.width);
  // The advert banner takes the bottom of the screen.
  const float floor = 0.1f * static_cast<float>(c.height);
  // Printed with a failure: where each stands.
  SCOPED_TRACE("boss " + Describe(bossBox) + ", player " + Describe(playerBox) + ", bars end at " +
               std::to_string(bars));
  for (const auto& [who, box] : {std::pair{"boss", bossBox}, std::pair{"player", playerBox}}) {
    EXPECT_LT(box.max.y, bars) << who << " reaches into the bars";
    EXPECT_GT(box.min.y, floor) << who << " stands in the banner";
    EXPECT_GT(box.min.x, 0) << who << " leaves on the left";
    EXPECT_LT(box.max.x, width) << who << " leaves on the right";
  }
  EXPECT_LT(playerBox.max.x, bossBox.max.x) << "the player on the left, the boss on the right";
}

INSTANTIATE_TEST_SUITE_P(TallestBosses, FightView,
                         ::testing::Values(FightCase{"Level59Portrait", "59", 405, 720},
                                           FightCase{"Level59Landscape", "59", 1280, 720},
                                           FightCase{"Level40Portrait", "40", 405, 720},
                                           FightCase{"Level40Landscape", "40", 1280, 720},
                                           FightCase{"Level1Portrait", "1", 405, 720},
                                           FightCase{"SmallPlayer59Portrait", "59", 405, 720,
                                                     AutoplayStyle::Careless},
                                           FightCase{"SmallPlayer40Landscape", "40", 1280, 720,
                                                     AutoplayStyle::Careless}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FightShakeTest, EveryShakeGivesTheCameraBackToWhereTheFightViewPutIt) {
  testing::RunningLevel level("1", 405, 720);
  ASSERT_TRUE(level.Loaded());
  ASSERT_TRUE(level.PlayToFight(0));
  Engine& engine = level.GetEngine();
  SceneObject& lens = *engine.FindObject("Main Camera");
  const CameraShake& shake = *lens.GetComponent<CameraShake>();
  const Transform& rig = *lens.GetTransform().Parent();
  const Vec3 rest = lens.GetTransform().LocalPosition();
  const Vec3 rigAt = rig.Position();
  int shakes = 0;
  bool shaking = false;
  // Through the fight, until the boss is down and the camera turns away.
  for (int frame = 0; frame < 60 * 30 && Boss::instance->myHealth > 0; ++frame) {
    level.Run(1);
    if (shake.IsActiveAndEnabled()) {
      shaking = true;
      continue;
    }
    if (shaking) ++shakes;
    shaking = false;
    ASSERT_EQ(lens.GetTransform().LocalPosition(), rest) << "after shake " << shakes;
    ASSERT_EQ(rig.Position(), rigAt) << "the fight view moved, after shake " << shakes;
  }
  EXPECT_LE(Boss::instance->myHealth, 0) << "the fight did not end";
  EXPECT_GE(shakes, 10) << "every hit shakes";
}

// Level 1 played by the bot to the landing on the ladder: each hit's game time and the healths
// it leaves, the step the boss lands on, and the camera's field of view.
struct PlayedFight {
  struct Hit {
    double at;
    float boss;
    float player;
    bool operator==(const Hit&) const = default;
  };
  std::vector<Hit> hits;
  Vec3 landing{0, 0, 0};
  float fightView = 0;
  float narrowest = 1e9f;
  float afterTheFlight = 0;
};

PlayedFight PlayLevelOne(bool withImpact) {
  testing::RunningLevel level("1", 405, 720);
  EXPECT_TRUE(level.Loaded());
  Engine& engine = level.GetEngine();
  if (!withImpact) engine.DestroyImmediate(*engine.FindObject("FightImpact"));
  EXPECT_TRUE(level.PlayToFight(0));
  PlayedFight fight;
  const Camera& camera = *Camera::Main(engine);
  fight.fightView = camera.fieldOfView;
  float boss = Boss::instance->myHealth;
  float player = PlayerManager::instance->myHealth;
  for (int frame = 0; frame < 60 * 60 && !Boss::instance->activateRagDoll; ++frame) {
    level.Run(1);
    const float b = Boss::instance->myHealth;
    const float p = PlayerManager::instance->myHealth;
    if (b < boss || p < player) fight.hits.push_back({engine.GetTime().time, b, p});
    boss = b;
    player = p;
    fight.narrowest = std::min(fight.narrowest, camera.fieldOfView);
  }
  fight.landing = Boss::instance->endPos;
  level.Run(90);
  fight.afterTheFlight = camera.fieldOfView;
  return fight;
}

TEST(FightImpactTest, TheBotsFightIsTheSameWithTheEffectsAndTheViewComesBack) {
  const PlayedFight plain = PlayLevelOne(false);
  const PlayedFight impact = PlayLevelOne(true);
  ASSERT_GE(plain.hits.size(), 10u);
  EXPECT_LE(plain.hits.back().boss, 0) << "the bot wins";
  EXPECT_EQ(impact.hits, plain.hits) << "the same hits at the same game times";
  EXPECT_EQ(impact.landing, plain.landing);
  EXPECT_EQ(plain.narrowest, plain.fightView);
  EXPECT_NEAR(impact.narrowest, impact.fightView * FightImpact::kPunchIn, 0.5f)
      << "the final blow punches in";
  EXPECT_EQ(impact.afterTheFlight, impact.fightView) << "and the view comes back";
}

}  // namespace
}  // namespace thumparo
