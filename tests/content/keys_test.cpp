// The keys in the game's own scenes: Esc goes back on every panel and the arrows steer the runner
// during a run, and neither presses anything else, nor anything a cover or an advert hides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "level/player_manager.h"
#include "platform/bridge/platform_services.h"
#include "platform/input/key_input.h"
#include "platform/input/pointer_input.h"
#include "support/flow_game.h"

namespace thumparo {
namespace {

using testing::FlowGame;

// Taps a key: pressed for a frame, then let go.
void Tap(FlowGame& game, Key key) {
  game.engine.GetKeys().Press(key);
  game.Frames(1);
  game.engine.GetKeys().Release(key);
  game.Frames(1);
}

void Hold(FlowGame& game, Key key, float seconds) {
  game.engine.GetKeys().Press(key);
  game.Seconds(seconds);
  game.engine.GetKeys().Release(key);
  game.Frames(1);
}

// Brings a fresh game to a screen: a scene started, the menu's loading panel gone, buttons
// pressed on the way.
struct Screen {
  const char* scene;
  std::vector<const char*> buttons;
  int rateUs = 0;           // "RateUs_WUX": 2 shows the rate dialog as the level starts
  const char* ending = "";  // "won" or "lost": the level's result panel shown
};

void Reach(FlowGame& game, const Screen& screen) {
  game.Set(keys::kPrivacyAccepted, 10);
  game.Set(keys::kRateUs, screen.rateUs);
  game.Start(screen.scene);
  game.Seconds(4.1f);  // the menu's loading panel gives way to the main panel
  for (const char* button : screen.buttons) ASSERT_TRUE(game.Press(button)) << button;
  if (std::string(screen.ending) == "won") game.Panels().LevelCompleted();
  if (std::string(screen.ending) == "lost") game.Panels().LevelFailed();
  game.Seconds(2.2f);
  game.AdvertsGone();
}

// Which of the panels and dialogs of both scenes are up.
std::map<std::string, bool> Panels(const FlowGame& game) {
  std::map<std::string, bool> up;
  for (const char* name :
       {"MainMenu_Pannel", "Shop_Pan", "NO_Money", "Mode_Pan", "Lvl_Select_Pannel", "Sett_panel",
        "Exit_Pan", "Loading_pnl", "Loading_pnl2", "TapToStart", "GamePlay_dilogue",
        "Level_Pause_dilogue", "Rate_Us_dilogue", "Level_Complete_dilogue", "Level_Fail_dilogue",
        "Loading_GamePlay_dilogue"})
    up[name] = game.Shown(name);
  return up;
}

struct BackCase {
  const char* name;
  Screen screen;
  std::vector<const char*> shown;   // up after Esc
  std::vector<const char*> hidden;  // gone after Esc
};

std::ostream& operator<<(std::ostream& out, const BackCase& c) {
  return out << c.name;
}

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTest, EscGoesBackOnEveryPanel) {
  const BackCase& c = GetParam();
  FlowGame game({"1", "2"}, true);
  Reach(game, c.screen);
  for (const char* name : c.hidden) ASSERT_TRUE(game.Shown(name)) << name << " is up at first";
  Tap(game, Key::Escape);
  for (const char* name : c.shown) EXPECT_TRUE(game.Shown(name)) << name;
  for (const char* name : c.hidden) EXPECT_FALSE(game.Shown(name)) << name;
  EXPECT_EQ(game.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, BackKeyTest,
    ::testing::Values(
        BackCase{"MainPanelAsksToLeave", {"MenuManger", {}}, {"Exit_Pan"}, {"MainMenu_Pannel"}},
        BackCase{"ExitQuestionSaysNo",
                 {"MenuManger", {"ExitButton"}},
                 {"MainMenu_Pannel"},
                 {"Exit_Pan"}},
        BackCase{"Settings", {"MenuManger", {"Setting_Btn"}}, {"MainMenu_Pannel"}, {"Sett_panel"}},
        BackCase{"Shop", {"MenuManger", {"Shop_Btn"}}, {"MainMenu_Pannel"}, {"Shop_Pan"}},
        BackCase{
            "NotEnoughCash", {"MenuManger", {"Shop_Btn", "Buy:1"}}, {"Shop_Pan"}, {"NO_Money"}},
        BackCase{"Mode", {"MenuManger", {"Play_Btn"}}, {"MainMenu_Pannel"}, {"Mode_Pan"}},
        BackCase{"LevelSelection",
                 {"MenuManger", {"Play_Btn", "Mode_Levels"}},
                 {"Mode_Pan"},
                 {"Lvl_Select_Pannel"}},
        BackCase{"BeforeTheRunPauses", {"1", {}}, {"Level_Pause_dilogue"}, {"TapToStart"}},
        BackCase{
            "TheRunPauses", {"1", {"Tap_Play_btn"}}, {"Level_Pause_dilogue"}, {"GamePlay_dilogue"}},
        BackCase{"PausedResumes",
                 {"1", {"Tap_Play_btn", "Puase_dialogue_On"}},
                 {"GamePlay_dilogue"},
                 {"Level_Pause_dilogue"}},
        BackCase{"RateDialogMeansLater", {"1", {}, 2}, {"TapToStart"}, {"Rate_Us_dilogue"}},
        BackCase{"RateDialogMeansLaterAfterALowRating",
                 {"1", {"Star_Two"}, 2},
                 {"TapToStart"},
                 {"Rate_Us_dilogue"}},
        BackCase{"LevelCompleteGoesToTheMenu",
                 {"1", {"Tap_Play_btn"}, 0, "won"},
                 {"Loading_GamePlay_dilogue"},
                 {}},
        BackCase{"LevelFailedGoesToTheMenu",
                 {"1", {"Tap_Play_btn"}, 0, "lost"},
                 {"Loading_GamePlay_dilogue"},
                 {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BackKeyTest, TheRateDialogsLaterAsksAgainNextTime) {
  FlowGame game({"1"}, true);
  Reach(game, {"1", {"Star_Two"}, 2});
  Tap(game, Key::Escape);
  EXPECT_EQ(game.Int(keys::kRateUs), 0) << "later, not rated";
  EXPECT_EQ(game.engine.GetTime().timeScale, 1);
}

TEST(BackKeyTest, TheStartScreenGoesBackToTheMenu) {
  FlowGame game({"1"}, true);
  Reach(game, {"Start", {}});
  Tap(game, Key::Escape);
  game.Seconds(0.5f);
  EXPECT_EQ(game.Scene(), "MenuManger");
}

// What a loading cover hides takes no key: the result panel's menu button under the loading of
// the next level, the main panel under the menu's first loading panel.
TEST(BackKeyTest, EscPressesNothingALoadingCoverHides) {
  FlowGame game({"1", "2"}, true);
  Reach(game, {"1", {"Tap_Play_btn"}, 0, "won"});
  game.Seconds(1.5f);  // the panel's entrance raises its buttons
  ASSERT_TRUE(game.Press("Next_Level_btn"));
  ASSERT_TRUE(game.Shown("Loading_GamePlay_dilogue"));
  Tap(game, Key::Escape);
  game.Seconds(4);
  EXPECT_EQ(game.Scene(), "2") << "the next level, not the menu";

  game.Set(keys::kPrivacyAccepted, 10);
  game.Start("MenuManger");
  ASSERT_TRUE(game.Shown("Loading_pnl"));
  Tap(game, Key::Escape);
  game.Seconds(4.1f);
  EXPECT_FALSE(game.Shown("Exit_Pan"));
  EXPECT_TRUE(game.Shown("MainMenu_Pannel"));
}

// An advert on the screen takes the key alone: nothing under it is pressed, and it closes only
// once it offers its close button.
TEST(BackKeyTest, OverAnAdvertEscOnlyClosesItOnceItOffersItsCloseButton) {
  FlowGame game({"1"}, true);
  Reach(game, {"MenuManger", {}});
  game.engine.GetAds().Simulation().showSeconds = 10;
  game.engine.GetAds().Simulation().closableAfterSeconds = 2;
  ASSERT_TRUE(game.engine.GetUi().ClickObject("Setting_Btn"));  // its interstitial comes up
  game.Frames(2);
  ASSERT_TRUE(game.engine.GetAds().OverlayShown());
  Tap(game, Key::Escape);
  EXPECT_TRUE(game.engine.GetAds().OverlayShown());
  EXPECT_TRUE(game.Shown("Sett_panel")) << "the settings' back button lies under the advert";
  game.Seconds(2.1f);
  Tap(game, Key::Escape);
  EXPECT_FALSE(game.engine.GetAds().OverlayShown());
  EXPECT_TRUE(game.Shown("Sett_panel"));
}

// The arrows held anywhere but a run press nothing: not the shop under the main panel's bottom
// centre, not the settings' save, not the pause dialog's links, not the start screen's play.
class ArrowsOffTheRunTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ArrowsOffTheRunTest, PressNothing) {
  FlowGame game({"1"}, true);
  Reach(game, GetParam());
  const std::map<std::string, bool> before = Panels(game);
  const std::string name = game.engine.GetPrefs().GetString("Name", "unset");
  for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) Hold(game, key, 0.5f);
  EXPECT_EQ(Panels(game), before);
  EXPECT_FALSE(game.engine.GetUi().PressedObject());
  EXPECT_FALSE(game.engine.GetInput().Held());
  EXPECT_EQ(game.engine.GetPrefs().GetString("Name", "unset"), name);
  EXPECT_TRUE(game.engine.GetPlatform().OpenedUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ArrowsOffTheRunTest,
                         ::testing::Values(Screen{"MenuManger", {}},
                                           Screen{"MenuManger", {"Setting_Btn"}},
                                           Screen{"MenuManger", {"Shop_Btn"}}, Screen{"1", {}},
                                           Screen{"1", {"Tap_Play_btn", "Puase_dialogue_On"}}));

TEST(ArrowsTest, SteerTheRunnerDuringARun) {
  FlowGame game({"1"}, true);
  Reach(game, {"1", {"Tap_Play_btn"}});
  const Transform& runner = PlayerManager::instance->GetTransform();
  const float start = runner.Position().x;
  Hold(game, Key::Right, 0.3f);
  const float right = runner.Position().x;
  EXPECT_GT(right, start + 0.1f);
  Hold(game, Key::Left, 0.3f);
  EXPECT_LT(runner.Position().x, right - 0.1f);
  game.Frames(2);
  EXPECT_FALSE(game.engine.GetInput().Held()) << "the keys' hold lets go with the keys";
  EXPECT_FALSE(game.engine.GetUi().PressedObject());
}

}  // namespace
}  // namespace thumparo
