// The result panels in their dialogs: which scene next loads, what it stores, the entrance, and
// the names every button and field widget of a level scene goes by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>

#include "level/game_master.h"
#include "level_ui/level_completed.h"
#include "level_ui/level_failed.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/flow_game.h"

namespace thumparo {
namespace {

using testing::FlowGame;

// Each test finishes a level in a FlowGame and then looks at the panel objects themselves. A panel
// comes up with its dialog two seconds after the outcome, so the tests step past that before they
// use LevelCompleted::instance. Next then stores the new scene and totals and loads that scene.
// The table of scene lists checks that it lands on a level that exists, and the last test compares
// object names with the button bindings and fields they belong to.
std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> names;
  for (int n = from; n <= to; ++n) names.push_back(std::to_string(n));
  return names;
}

// One list of levels and the scene to finish in it. Where several targets are allowed, the test
// accepts each of them and does not fix the choice.
struct NextCase {
  const char* name;
  std::vector<std::string> levels;
  std::string from;
  std::set<std::string> allowed;  // where next may lead
};
void PrintTo(const NextCase& c, std::ostream* out) {
  *out << c.name;
}

class NextSceneTest : public ::testing::TestWithParam<NextCase> {};

// The stored level number 7 is independent of the scene's name, so it must become 8 whichever
// scene comes next. The diamonds go from 5 to 15, ten for the finished level.
TEST_P(NextSceneTest, NextStoresAndLoadsALevelSceneThatExists) {
  const NextCase& c = GetParam();
  FlowGame game(c.levels);
  game.Set(keys::kTotalDiamonds, 5);
  game.Set(keys::kLevelNumber, 7);
  game.Start(c.from);
  game.Panels().LevelCompleted();
  // Three seconds cover the two second wait before the dialog and leave one for the panel's
  // entrance.
  game.Seconds(3);
  ASSERT_TRUE(LevelCompleted::instance) << "the panel is up";
  LevelCompleted::instance->Next();
  // The scene change is not complete when Next returns, so two frames are stepped before the
  // scene's name is read.
  game.Frames(2);
  EXPECT_TRUE(c.allowed.count(game.Scene())) << "went to " << game.Scene();
  // The stored scene must be the one really loaded, also when the plain next number was not
  // available.
  EXPECT_EQ(Read(game.engine.GetPrefs(), keys::kSavedScene), game.Scene());
  EXPECT_EQ(game.Int(keys::kTotalDiamonds), 15);
  EXPECT_EQ(GameMaster::instance->totalDiamonds, 15) << "the next level starts with them";
  EXPECT_EQ(game.Int(keys::kLevelNumber), 8);
  // Catches a path that reaches a good scene only after an error, such as first trying to load one
  // that is not in the list.
  EXPECT_EQ(game.Errors(), 0);
}

// Adding one to INT_MAX would overflow a signed int, which is undefined in C++, so the counter has
// to stay at its limit.
TEST(LevelCompletedPanelTest, NextKeepsAFullLevelCounterFull) {
  FlowGame game({"1", "2"});
  game.Set(keys::kLevelNumber, INT_MAX);
  game.Start("1");
  game.Panels().LevelCompleted();
  game.Seconds(3);
  ASSERT_TRUE(LevelCompleted::instance);
  LevelCompleted::instance->Next();
  EXPECT_EQ(game.Int(keys::kLevelNumber), INT_MAX);
}

// Stays above kTwelveLevels, which is filled from it: globals in one source file are initialised
// from top to bottom.
const std::vector<std::string> kTwelve = Numbered(1, 10);  // with the two menus, 12 scenes
const std::set<std::string> kTwelveLevels(kTwelve.begin(), kTwelve.end());

// The rows cover the ways in which adding one to the scene's name can fail. From "7" the only
// answer is "8". From "3" the number 4 is below the count of five scenes, yet no scene has that
// name, so the count alone cannot decide. From "11" the next number is 12, and the list also has a
// gap at "10". "bonus" gives no number to add to, and the result must be "1" or "2", not "bonus"
// again.
INSTANTIATE_TEST_SUITE_P(
    Lists, NextSceneTest,
    ::testing::Values(NextCase{"TheSceneAfter", kTwelve, "7", {"8"}},
                      NextCase{"PastTheLastLevel", kTwelve, "10", kTwelveLevels},
                      // Five scenes: "4" is within the count but not in the list.
                      NextCase{"ANumberTheListLacks", {"1", "2", "3"}, "3", {"1", "2", "3"}},
                      NextCase{"BeyondTheCount",
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11"},
                               "11",
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11"}},
                      NextCase{"ASceneNamedByNoNumber", {"1", "2", "bonus"}, "bonus", {"1", "2"}}),
    [](const auto& p) { return std::string(p.param.name); });

struct OutcomeCase {
  const char* name;
  bool completeFirst;
};
void PrintTo(const OutcomeCase& c, std::ostream* out) {
  *out << c.name;
}

class OppositePanelTest : public ::testing::TestWithParam<OutcomeCase> {};

// No time is stepped between the calls, so the panels must switch inside LevelCompleted and
// LevelFailed themselves, before either dialog opens. Both orders are run because the second
// outcome has to undo what the first one showed.
TEST_P(OppositePanelTest, EachOutcomeHidesTheDisplayAndTheOtherPanel) {
  FlowGame game;
  game.Start("1");
  UIManager& panels = game.Panels();
  if (GetParam().completeFirst) {
    panels.LevelCompleted();
    EXPECT_FALSE(panels.levelfailObj->ActiveSelf());
    EXPECT_TRUE(panels.levelcompleteObj->ActiveSelf());
    panels.LevelFailed();
    EXPECT_FALSE(panels.levelcompleteObj->ActiveSelf());
  } else {
    panels.LevelFailed();
    EXPECT_FALSE(panels.levelcompleteObj->ActiveSelf());
    EXPECT_TRUE(panels.levelfailObj->ActiveSelf());
    panels.LevelCompleted();
    EXPECT_FALSE(panels.levelfailObj->ActiveSelf());
  }
  EXPECT_FALSE(panels.ingameObj->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Orders, OppositePanelTest,
                         ::testing::Values(OutcomeCase{"CompletedThenFailed", true},
                                           OutcomeCase{"FailedThenCompleted", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ResultPanelTest, TheLevelCompletePanelEntersOnceWithASmileyAndItsSound) {
  FlowGame game;
  game.Start("1");
  // Sounds from the start of the level are dropped, so the count further down covers the
  // completion alone.
  game.engine.GetAudio().ClearPlays();
  game.Panels().LevelCompleted();
  // The dialog opens at 2 seconds, so this stops about 0.05 seconds into the entrance, while the
  // button is still below the screen at a negative y. One more second lets every movement finish.
  game.Seconds(2.05f);
  ASSERT_TRUE(game.Shown("levelcompleteObj"));
  const LevelCompleted& panel = *LevelCompleted::instance;
  EXPECT_LT(panel.nextBtn->GetTransform().Position().y, 0) << "the button starts off the screen";
  game.Seconds(1);
  // The end values are compared with small tolerances because the animated values are floating
  // point and need not land exactly on their targets.
  EXPECT_NEAR(panel.youwin->GetTransform().LocalScale().x, 1, 1e-4f);
  EXPECT_NEAR(panel.simlyImg->GetTransform().LocalScale().x, 1, 1e-3f);
  EXPECT_NEAR(panel.simlyImg->GetTransform().EulerAngles().z, 0, 0.1f);
  EXPECT_NEAR(panel.nextBtn->GetTransform().Position().y, 380, 1e-3f);
  // The test does not fix which smiley is picked, only that its sprite is one of the panel's own
  // list.
  EXPECT_NE(std::find(panel.smilies.begin(), panel.smilies.end(), panel.simlyImg->sprite),
            panel.smilies.end());
  int sounds = 0;
  for (const PlayRecord& play : game.engine.GetAudio().Plays())
    sounds += play.clip == "levelComplete";
  EXPECT_EQ(sounds, 1);
  // Level "1" was finished, so the panel holds 2 as the number of the scene that follows.
  EXPECT_EQ(panel.scenename, 2);
}

// What docs/scenes.md promises a test: buttons are named after the first operation their press
// runs, widgets held in a field after the field.
TEST(ResultPanelTest, EveryButtonAndFieldWidgetOfALevelSceneGoesByItsName) {
  FlowGame game;
  game.Start("1");
  int buttons = 0;
  for (SceneObject* object : game.engine.AllObjects()) {
    const Button* button = object->GetComponent<Button>();
    // A button with nothing bound has no operation to be named after, and front() on an empty list
    // would be undefined, so it is skipped.
    if (!button || button->onClick.Bindings().empty()) continue;
    ++buttons;
    const UiBinding& first = button->onClick.Bindings().front();
    EXPECT_EQ(object->Name(), first.operation) << "a button bound to " << first.operation;
    EXPECT_TRUE(first.target) << object->Name();
  }
  // Without a lower bound the loop would also pass if it found no buttons at all.
  EXPECT_GE(buttons, 15);

  const Game_Manager_ZOR& flow = game.Flow();
  // The panels are read from their objects and not through instance, because no outcome has
  // happened in this test.
  const LevelCompleted& won = *game.Panels().levelcompleteObj->GetComponent<LevelCompleted>();
  const LevelFailed& lost = *game.Panels().levelfailObj->GetComponent<LevelFailed>();
  // Pairs each object with the name it must have. Two entries differ from their field's name
  // because they are buttons and follow the rule for buttons. A widget added to a panel or to the
  // flow needs its own row here to be checked.
  const std::vector<std::pair<const SceneObject*, std::string>> fields = {
      {flow.Level_Complete_dilogue.Get(), "Level_Complete_dilogue"},
      {flow.Level_Fail_dilogue.Get(), "Level_Fail_dilogue"},
      {flow.Level_Pause_dilogue.Get(), "Level_Pause_dilogue"},
      {flow.Rate_Us_dilogue.Get(), "Rate_Us_dilogue"},
      {flow.GamePlay_dilogue.Get(), "GamePlay_dilogue"},
      {flow.GamePlay_Menu_dilogue.Get(), "TapToStart"},  // the display's start screen, a button
      {flow.Loading_GamePlay_dilogue.Get(), "Loading_GamePlay_dilogue"},
      {&flow.RandomCash_text->Object(), "RandomCash_text"},
      {&flow.Total_Cash_Txt_Complete->Object(), "Total_Cash_Txt_Complete"},
      {&flow.Total_Cash_Txt_fail->Object(), "Total_Cash_Txt_fail"},
      {&flow.TotalCash_GamePLay->Object(), "TotalCash_GamePLay"},
      {&flow.current_Levl_Text->Object(), "current_Levl_Text"},
      {&flow.Click_sounds->Object(), "Click_sounds"},
      {game.Panels().levelcompleteObj.Get(), "levelcompleteObj"},
      {game.Panels().levelfailObj.Get(), "levelfailObj"},
      {&won.youwin->Object(), "youwin"},
      {&won.simlyImg->Object(), "simlyImg"},
      {&won.nextBtn->Object(), "Next_Level_btn"},  // a button: named by what it runs
      {&lost.youloose->Object(), "youloose"},
      {&lost.simlyImg->Object(), "simlyImg"},
      {&lost.retry->Object(), "Retry_btn"},
  };
  for (const auto& [object, name] : fields) {
    // An assertion and not an expectation: it ends the test before the next line would read a name
    // through a null pointer.
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->Name(), name);
  }
}

}  // namespace
}  // namespace thumparo
