// What the level's display and its level-complete panel tell the player, on the game's own
// level scenes: the level being played, which power-ups the diamonds owned can buy, and the
// ladder step the beaten boss was sent to.
#include <gtest/gtest.h>

#include <string>

#include "level_ui/in_game.h"
#include "level_ui/level_completed.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/flow_game.h"

namespace thumparo::testing {
namespace {

// After the display has filled its labels (0.5 s after the start).
void Settle(FlowGame& game, const std::string& scene) {
  // The scene has to be running before the half second counts, since the display's delay begins
  // with the level's start.
  game.Start(scene);
  game.Seconds(0.5f);
}

struct LabelCase {
  const char* name;
  const char* scene;
  // Values above 0 are stored before the scene starts; 0 leaves the key absent, as for a player
  // with no progress.
  int savedLevel;  // "LevelNumber", 0 for never stored
};

class LevelLabel : public ::testing::TestWithParam<LabelCase> {};

// The label must follow the scene's name and not the saved counter, which can be ahead of the
// scene or behind it.
TEST_P(LevelLabel, ShowsTheLevelBeingPlayed) {
  const LabelCase& c = GetParam();
  FlowGame game({"1", "2", "7", "12"});
  if (c.savedLevel > 0) game.Set(keys::kLevelNumber, c.savedLevel);
  Settle(game, c.scene);
  EXPECT_EQ(InGame::instance->lvlTxt->text, std::string("Level ") + c.scene);
}

// In the replay row the counter says 12 while scene 2 is played, so the label must read "Level 2";
// in the row after it the counter says 3 in scene 12.
INSTANTIATE_TEST_SUITE_P(Scenes, LevelLabel,
                         ::testing::Values(LabelCase{"StartedByName", "7", 0},
                                           LabelCase{"ReplayingAnEarlierLevel", "2", 12},
                                           LabelCase{"CounterBehind", "12", 3},
                                           LabelCase{"FirstLevel", "1", 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// Follows the label across a scene change: the counter goes from 20 to 21 while the scenes go from
// 1 to 2, so a label taken from the counter would be far off.
TEST(LevelLabelTest, TheNextLevelShowsItsOwnNumberWhileTheCounterRunsAhead) {
  FlowGame game({"1", "2", "7"});
  game.Set(keys::kLevelNumber, 20);
  Settle(game, "1");
  game.Panels().LevelCompleted();
  // Time for the level-complete dialog to come up; its button can't be pressed until the entrance
  // below has finished too.
  game.Seconds(2.2f);
  game.Seconds(1.5f);  // the panel's entrance raises its button onto the screen
  ASSERT_TRUE(game.Press("Next_Level_btn"));
  // Covers both the wait behind the loading overlay and the half second the new level's display
  // needs to fill its labels.
  game.Seconds(3.6f);
  ASSERT_EQ(game.Scene(), "2");
  EXPECT_EQ(InGame::instance->lvlTxt->text, "Level 2");
  EXPECT_EQ(game.Int(keys::kLevelNumber), 21);
}

// The greyed look: the Button on the purchase button's object, on and not interactable.
bool LooksUnavailable(const Ref<UiRect>& rect) {
  // A rect without a Button, or with a disabled one, counts as available, so a missing component
  // fails the rows that expect grey.
  const Button* look = rect->Object().GetComponent<Button>();
  return look && look->IsActiveAndEnabled() && !look->interactable;
}

struct AffordCase {
  const char* name;
  int diamonds;
  int kickPrice;
  int multXPrice;
  bool kickUnavailable;
  bool multXUnavailable;
};

class PowerUpLook : public ::testing::TestWithParam<AffordCase> {};

// Each button is compared with its own price, so one can be grey while the other is not.
TEST_P(PowerUpLook, ButtonsBeyondTheDiamondsOwnedLookUnavailable) {
  const AffordCase& c = GetParam();
  FlowGame game;
  game.Set(keys::kTotalDiamonds, c.diamonds);
  game.Set(keys::kToUnlockKickPower, c.kickPrice);
  game.Set(keys::kToUnlockMultXPower, c.multXPrice);
  Settle(game, "1");
  const InGame& display = *InGame::instance;
  EXPECT_EQ(LooksUnavailable(display.kickButton), c.kickUnavailable);
  EXPECT_EQ(LooksUnavailable(display.multXButton), c.multXUnavailable);
}

// Owning exactly the price is enough. With 59 diamonds the kick at 60 is one short and turns grey,
// while the multiplier at 10 stays available.
INSTANTIATE_TEST_SUITE_P(Diamonds, PowerUpLook,
                         ::testing::Values(AffordCase{"None", 0, 10, 10, true, true},
                                           AffordCase{"ExactlyThePrice", 10, 10, 10, false, false},
                                           AffordCase{"OneShort", 59, 60, 10, true, false},
                                           AffordCase{"Plenty", 500, 60, 110, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The sale takes 10 - 10 = 0 diamonds, which is below the kick's raised price and also below the
// multiplier's untouched price of 10, so both turn grey from one purchase.
TEST(PowerUpLookTest, APurchaseThatSpendsTheDiamondsGreysBothAndAGreyedButtonStillAnswers) {
  FlowGame game;
  game.Set(keys::kTotalDiamonds, 10);
  Settle(game, "1");
  const InGame& display = *InGame::instance;
  // Without this check, a button that was grey from the start would pass the checks after the
  // purchase.
  ASSERT_FALSE(LooksUnavailable(display.kickButton));
  ASSERT_TRUE(game.Press("KickPowerUp_Up"));
  // The look is read a frame after the press, which gives the display time to update it.
  game.Frames(1);
  EXPECT_EQ(game.Int(keys::kKickPower), 3);
  EXPECT_TRUE(LooksUnavailable(display.kickButton));
  EXPECT_TRUE(LooksUnavailable(display.multXButton));
  // Pressed while greyed: it still shrinks and comes back, and buys nothing.
  ASSERT_TRUE(game.Press("MultXPowerUp_Up"));
  game.Frames(1);
  EXPECT_EQ(display.multXButton->GetTransform().LocalScale(), Vec3(1));
  EXPECT_EQ(game.Int(keys::kMultXPower), 2);
}

struct StepCase {
  const char* name;
  int kickPower;
  const char* shown;
};

class LadderStepLine : public ::testing::TestWithParam<StepCase> {};

// The line is built from the kick power saved before the level started, so the key is set ahead of
// Settle.
TEST_P(LadderStepLine, NamesTheStepTheBossWasSentTo) {
  const StepCase& c = GetParam();
  FlowGame game;
  game.Set(keys::kKickPower, c.kickPower);
  Settle(game, "1");
  game.Panels().LevelCompleted();
  game.Seconds(2.2f);
  // The panel's instance is dereferenced next, so the test stops here if the panel never came up.
  ASSERT_TRUE(LevelCompleted::instance);
  const Text& line = *LevelCompleted::instance->ladderStepTxt;
  EXPECT_TRUE(line.Object().ActiveInHierarchy());
  EXPECT_EQ(line.text, c.shown);
}

// Power 0 lands on X1.0 and power 2 on X1.4, which is 0.2 a level. At that rate 40 would give
// X9.0, but the ladder ends at X2.8 and the line must name that last step.
INSTANTIATE_TEST_SUITE_P(KickPowers, LadderStepLine,
                         ::testing::Values(StepCase{"FreshProgress", 2, "Boss landed on X1.4"},
                                           StepCase{"FirstStep", 0, "Boss landed on X1.0"},
                                           StepCase{"BeyondTheLadder", 40, "Boss landed on X2.8"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo::testing
