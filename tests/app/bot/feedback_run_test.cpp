// The feedback on the game's own levels, played by the bot: the combo shows while it gathers the
// crowd, every buzz is short, and "Perfect!" ends level 1 (won at full size) but not level 17
// (won at 1.88).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bot/bot.h"
#include "content/assets.h"
#include "content/game_scenes.h"
#include "level/boss.h"
#include "level/player_manager.h"
#include "level_ui/combo_counter.h"
#include "level_ui/perfect_banner.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace thumparo {
namespace {

struct RunCase {
  const char* scene;
  // Whether the banner should be showing once the level is won.
  bool perfect;
};

class FeedbackRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(FeedbackRunTest, TheBotsRunShowsTheComboAndEndsPerfectOnlyAtFullSize) {
  EngineOptions options;
  options.scenes = GameScenes({SourceAssetsDir()});
  Engine engine(std::move(options));
  std::vector<int> buzzes;
  // Set before the scene loads, so that buzzes are recorded from the first frame on.
  engine.GetPlatform().SetVibrator([&](int milliseconds) { buzzes.push_back(milliseconds); });
  ASSERT_TRUE(engine.LoadSceneNow(GetParam().scene));
  SceneObject& bot = engine.CreateObject("Bot");
  bot.AddComponent<Bot>();
  // The bot is made after the first load and marked to outlive any later one, so it goes on
  // playing if the scene changes.
  engine.KeepAcrossLoads(bot);

  int longestCombo = 0;
  bool won = false;
  // At most 14400 steps, four minutes of play at 60 a second, so a bot that never wins fails the
  // assertion below instead of hanging the test.
  for (int frame = 0; frame < 4 * 60 * 60 && !won; ++frame) {
    engine.Step(1.0 / 60.0);
    // Looked up afresh each frame, since the counter may not exist. Its chain counts only while
    // the text is showing.
    if (ComboCounter* combo = ComboCounter::instance.Get())
      if (combo->comboTxt->Object().ActiveSelf())
        longestCombo = std::max(longestCombo, combo->Chain());
    won = PlayerManager::instance &&
          PlayerManager::instance->myPAS == PlayerManager::PlayerAnimationState::Win;
  }
  ASSERT_TRUE(won);
  // One more frame lets the banner respond to the win before it is checked.
  engine.Step(1.0 / 60.0);
  EXPECT_GE(longestCombo, 3) << "the bot gathers crowds in a rush";
  ASSERT_TRUE(PerfectBanner::instance);
  EXPECT_EQ(PerfectBanner::instance->perfectTxt->Object().ActiveInHierarchy(), GetParam().perfect);
  // The text is the same in both cases; only its visibility differs.
  EXPECT_EQ(PerfectBanner::instance->perfectTxt->text, "Perfect!");
  // An ASSERT, because max_element on an empty list returns end, which must not be dereferenced.
  ASSERT_GT(buzzes.size(), 10u) << "pickups, gates and blows";
  EXPECT_LE(*std::max_element(buzzes.begin(), buzzes.end()), 100) << "every buzz is short";
}

INSTANTIATE_TEST_SUITE_P(Levels, FeedbackRunTest,
                         ::testing::Values(RunCase{"1", true}, RunCase{"17", false}),
                         [](const auto& p) { return "Level" + std::string(p.param.scene); });

}  // namespace
}  // namespace thumparo
