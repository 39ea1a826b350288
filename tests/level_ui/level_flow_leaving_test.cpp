// Leaving a level: next, retry and menu, with the counters they advance and the scenes they load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>

#include "foundation/pref_keys.h"
#include "level/game_master.h"
#include "support/flow_game.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using testing::FlowGame;

// Completes the level and waits for its dialog and the panel's entrance.
void Win(FlowGame& game) {
  game.Panels().LevelCompleted();
  // Long enough for both the dialog's delay and the entrance that brings its buttons on screen; a
  // shorter wait would make the following press fail.
  game.Seconds(3);
  game.AdvertsGone();
}

// Plays three levels through the real buttons and checks after each that the flow's counters and
// the panel's saved scene moved together. The advance count starts at 0 and the level number at 1,
// hence press against press + 1.
TEST(LevelLeavingTest, TheNextButtonAdvancesTheCountersOfTheFlowAndOfThePanel) {
  FlowGame game({"1", "2", "3", "4"});
  game.Start("1");
  std::vector<std::string> rateDialogOn;
  for (int press = 1; press <= 3; ++press) {
    // The rate dialog stops time when it opens with a level, so it has to be dismissed before the
    // level can be started and the waits below can run.
    if (game.Shown("Rate_Us_dilogue")) {
      rateDialogOn.push_back(game.Scene());
      EXPECT_EQ(game.engine.GetTime().timeScale, 0);
      ASSERT_TRUE(game.Press("Later_Button"));
    }
    ASSERT_TRUE(game.Press("Tap_Play_btn"));
    // Read before the win, so the 10 diamonds a completed level pays show up as a difference.
    const int diamonds = game.Int(keys::kTotalDiamonds);
    Win(game);
    ASSERT_TRUE(game.Press("Next_Level_btn")) << "press " << press;
    EXPECT_TRUE(game.Shown("Loading_GamePlay_dilogue"));
    // The two waits bracket the flow's three seconds: at 2.9 s the old scene must still be there,
    // at 3.1 s the next one.
    game.Seconds(2.9f);
    EXPECT_EQ(game.Scene(), std::to_string(press)) << "the flow's wait holds";
    game.Seconds(0.2f);
    EXPECT_EQ(game.Scene(), std::to_string(press + 1));
    EXPECT_EQ(Read(game.engine.GetPrefs(), keys::kSavedScene), game.Scene());
    EXPECT_EQ(game.Int(keys::kTotalDiamonds), diamonds + 10);
    EXPECT_EQ(game.Int(keys::kLevelNumber), press + 1);
    EXPECT_EQ(game.Int(keys::kLevelNumberSelected), press);
    EXPECT_EQ(game.Int(keys::kLevelsCheckingMenu), press);
  }
  // The dialog is due after two advances, 1 to 2 and 2 to 3, so it greets the player on scene 3.
  EXPECT_THAT(rateDialogOn, ElementsAre("3")) << "after the second advance";
  EXPECT_EQ(game.Int(keys::kRateUs), 1) << "0 from the later button, then one advance";
  EXPECT_EQ(game.Errors(), 0);
}

// The fifth advance leads to the menu although scene 6 exists, and sets the menu counter back to 0
// while the level count keeps its 5.
TEST(LevelLeavingTest, EveryFifthAdvanceGoesToTheMenuAfterThreeSeconds) {
  FlowGame game({"1", "2", "3", "4", "5", "6"});
  game.Start("1");
  std::vector<std::string> reached;
  std::vector<std::string> rateDialogOn;
  for (int press = 1; press <= 5; ++press) {
    if (game.Shown("Rate_Us_dilogue")) {
      rateDialogOn.push_back(game.Scene());
      ASSERT_TRUE(game.Press("Later_Button"));
    }
    // Remembered by name, since the last press ends in a scene that has no number.
    const std::string from = game.Scene();
    // Through the real button, which also runs the level-complete panel's own next.
    ASSERT_TRUE(game.Press("Tap_Play_btn"));
    Win(game);
    ASSERT_TRUE(game.Press("Next_Level_btn")) << "press " << press;
    EXPECT_TRUE(game.Shown("Loading_GamePlay_dilogue"));
    game.Seconds(2.9f);
    EXPECT_EQ(game.Scene(), from) << "press " << press;
    game.Seconds(0.2f);
    reached.push_back(game.Scene());
  }
  EXPECT_THAT(reached, ElementsAre("2", "3", "4", "5", "MenuManger"));
  // The later button restarts the count: advances one and two bring the dialog on scene 3, and
  // advances three and four bring it again on scene 5.
  EXPECT_THAT(rateDialogOn, ElementsAre("3", "5")) << "two advances after each later";
  EXPECT_EQ(game.Int(keys::kLevelsCheckingMenu), 0);
  EXPECT_EQ(game.Int(keys::kLevelNumberSelected), 5);
  // Arriving at the menu must not leave a second advert object beside the first.
  EXPECT_EQ(game.engine.FindObjectsOfType<AdsShow>().size(), 1u);
  EXPECT_EQ(game.Errors(), 0);
}

// No scene follows "3" in this list. Which level comes next is left open, but the scene loaded and
// the scene saved must be the same and must be in the list.
TEST(LevelLeavingTest, NextOnTheLastSceneOfTheListGoesOnWhereThePanelSavedTheGame) {
  FlowGame game({"1", "2", "3"});
  game.Start("3");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  Win(game);
  ASSERT_TRUE(game.Press("Next_Level_btn"));
  game.Seconds(3.1f);
  const std::string saved = Read(game.engine.GetPrefs(), keys::kSavedScene);
  EXPECT_THAT(saved, ::testing::AnyOf("1", "2", "3"));
  EXPECT_EQ(game.Scene(), saved) << "not stuck behind the loading overlay";
  // A game master exists, so a level is running and the game did not end up in the menu.
  EXPECT_NE(GameMaster::instance, nullptr);
  EXPECT_EQ(game.Errors(), 0);
}

struct LastLevelCase {
  const char* name;
  std::vector<std::string> levels;
  std::string reached;
  // Errors expected in the log: one when scene 4 can't be loaded, otherwise none.
  int errors;
};
// Lets gtest print the row by its name in failure messages instead of dumping the bytes of the
// struct.
void PrintTo(const LastLevelCase& c, std::ostream* out) {
  *out << c.name;
}

class LastLevelTest : public ::testing::TestWithParam<LastLevelCase> {};

// Scene 59 is a special case of next: it pays 50 cash, 7 + 50 = 57, and heads for scene 4 without
// advancing the rate, menu or level counters.
TEST_P(LastLevelTest, NextFromFiftyNinePaysFiftyAndGoesToFour) {
  const LastLevelCase& c = GetParam();
  FlowGame game(c.levels);
  game.Set(keys::kTotalCash, 7);
  // Starts at 1 and not 0, so the check below can tell an untouched counter from one that was
  // reset.
  game.Set(keys::kRateUs, 1);
  game.Start("59");
  // Calls the flow directly, so the panel's own next, which the dialog's button also runs, plays
  // no part here.
  game.Flow().Next_Level_btn();
  EXPECT_EQ(game.Int(keys::kTotalCash), 57);
  EXPECT_EQ(game.Int(keys::kRateUs), 1);
  EXPECT_EQ(game.Int(keys::kLevelsCheckingMenu), 0);
  EXPECT_EQ(game.Int(keys::kLevelNumberSelected), 0);
  EXPECT_TRUE(game.Shown("Loading_GamePlay_dilogue"));
  game.Seconds(3.1f);
  EXPECT_EQ(game.Scene(), c.reached);
  // A scene the list lacks is refused in one line, and the level stays.
  EXPECT_EQ(game.Errors(), c.errors);
  // The refused load must name the scene it was asked for, and the scene check above shows that
  // the player remains on 59.
  if (c.errors) {
    EXPECT_TRUE(game.engine.GetLog().ContainsFragment("Scene \"4\" couldn't be loaded"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LastLevelTest,
    ::testing::Values(LastLevelCase{"WithFour", {"1", "2", "3", "4", "59"}, "4", 0},
                      LastLevelCase{"WithoutFour", {"1", "2", "3", "59"}, "59", 1}),
    [](const auto& p) { return std::string(p.param.name); });

struct UnlockCase {
  int levelNumber;
  int levelCompleted;
  int levelNumberAfter;
  int levelCompletedAfter;
};

class UnlockTest : public ::testing::TestWithParam<UnlockCase> {};

// A level is unlocked when the completed count equals the level number plus one, the mark of the
// newest unlocked level. Otherwise next still advances the level number but leaves the unlocks
// alone.
TEST_P(UnlockTest, NextUnlocksALevelOnlyWhenTheLastUnlockedWasPlayed) {
  const UnlockCase& c = GetParam();
  // Nine levels: "Level Number" n loads the scene at build index n + 1, so at most 9.
  FlowGame game({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  game.Set(keys::kLevelNumberSelected, c.levelNumber);
  game.Set(keys::kLevelCompleted, c.levelCompleted);
  game.Start("1");
  game.Flow().Next_Level_btn();
  EXPECT_EQ(game.Int(keys::kLevelNumberSelected), c.levelNumberAfter);
  EXPECT_EQ(game.Int(keys::kLevelCompleted), c.levelCompletedAfter);
  const std::string line = "Level Completed == " + std::to_string(c.levelCompletedAfter);
  // The log line appears exactly when the count changed, so a replay must not report an unlock.
  EXPECT_EQ(game.engine.GetLog().Contains(line), c.levelCompletedAfter != c.levelCompleted);
}

// With 4 and 5, 5 == 4 + 1, so the count rises to 6. With 3 and 5, 5 is not 4, so it stays. With 9
// and 10 the condition holds, but there is no tenth level to go to, so both numbers stay.
INSTANTIATE_TEST_SUITE_P(Counters, UnlockTest,
                         ::testing::Values(UnlockCase{1, 2, 2,
                                                      3},  // the first level unlocks the second
                                           UnlockCase{4, 5, 5, 6},      // the highest unlocked one
                                           UnlockCase{3, 5, 4, 5},      // a replay unlocks nothing
                                           UnlockCase{7, 3, 8, 3},      // nor a level past them
                                           UnlockCase{9, 10, 9, 10}));  // the last stays the last

struct FullCounterCase {
  const char* name;
  const char* scene;  // where next is pressed
  IntKey key;
  int stored;
  // What next must leave behind; for the menu counter this is a reset, for the others their upper
  // limit.
  int after;
};

class FullCounterTest : public ::testing::TestWithParam<FullCounterCase> {};

// A counter that has reached the top of what it can hold stays there: no wrap to a negative
// balance, no level past the last.
TEST_P(FullCounterTest, NextLeavesAFullCounterFull) {
  const FullCounterCase& c = GetParam();
  FlowGame game({"1", "2", "3", "59"});
  game.Set(c.key, c.stored);
  game.Start(c.scene);
  game.Flow().Next_Level_btn();
  // Read once through the typed key and once by its plain name, so a wrong number in the store
  // can't hide behind the typed read.
  EXPECT_EQ(game.Int(c.key), c.after);
  EXPECT_EQ(game.engine.GetPrefs().GetInt(c.key.name), c.after);
}

// INT_MAX - 10 plus 50 would overflow, so the cash stops at INT_MAX. A full menu counter is past
// the five advances and goes back to 0. A level number beyond the set is pulled down to 4, the
// same limit that a stored 4 keeps.
INSTANTIATE_TEST_SUITE_P(
    Counters, FullCounterTest,
    ::testing::Values(
        FullCounterCase{"CashAfterTheLastLevel", "59", keys::kTotalCash, INT_MAX - 10, INT_MAX},
        FullCounterCase{"RateCounter", "1", keys::kRateUs, INT_MAX, INT_MAX},
        FullCounterCase{"MenuCounter", "1", keys::kLevelsCheckingMenu, INT_MAX, 0},
        // Six scenes: "Level Number" 4 loads build index 5, the last.
        FullCounterCase{"LevelNumber", "1", keys::kLevelNumberSelected, 4, 4},
        FullCounterCase{"LevelNumberPastTheSet", "1", keys::kLevelNumberSelected, INT_MAX, 4}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LevelLeavingTest, TheRetryButtonReloadsTheLevel) {
  FlowGame game;
  game.Start("2");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  // A handle, not an address: the fresh level may well be built where the old one stood.
  const Ref<GameMaster> before = GameMaster::instance;
  game.Panels().LevelFailed();
  // Time for the fail dialog to appear, so that its retry button can be pressed.
  game.Seconds(1.5f);
  game.AdvertsGone();
  ASSERT_TRUE(game.Press("Retry_btn"));
  EXPECT_TRUE(game.Shown("Loading_GamePlay_dilogue"));
  // The retry waits two seconds, and 1.9 s and 2.1 s bracket it. The same game master must be
  // alive before that point and gone after it, because the scene's name is "2" both times and
  // can't show a reload.
  game.Seconds(1.9f);
  EXPECT_TRUE(before && GameMaster::instance.Get() == before.Get()) << "the flow's wait holds";
  game.Seconds(0.2f);
  EXPECT_EQ(game.Scene(), "2");
  EXPECT_FALSE(before) << "the old level is gone";
  EXPECT_TRUE(GameMaster::instance) << "a fresh level";
  EXPECT_TRUE(game.Shown("Tap_Play_btn"));
  EXPECT_EQ(game.Errors(), 0);
}

struct PausedLeaveCase {
  const char* button;
  const char* advert;
  // Seconds from the press to the scene change; the test looks 0.1 s before and 0.1 s after it.
  float wait;
  const char* reached;
};
void PrintTo(const PausedLeaveCase& c, std::ostream* out) {
  *out << c.button;
}

class LeaveFromPauseTest : public ::testing::TestWithParam<PausedLeaveCase> {};

// Both ways of leaving through the pause dialog follow one order: the advert is tried on the
// press, the overlay covers the level, and the scene changes after the wait.
TEST_P(LeaveFromPauseTest, AnAdvertThenTheLoadingOverlayThenTheScene) {
  const PausedLeaveCase& c = GetParam();
  FlowGame game;
  game.Start("2");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  ASSERT_TRUE(game.Press("Puase_dialogue_On"));
  // A handle, not an address: the fresh level may well be built where the old one stood.
  const Ref<GameMaster> before = GameMaster::instance;
  game.AdvertsGone();
  // Emptied after the pause, so the first entry belongs to the button under test and not to an
  // advert tried earlier.
  game.tries.clear();
  ASSERT_TRUE(game.Press(c.button));
  EXPECT_EQ(game.tries.front(), c.advert);
  EXPECT_EQ(game.engine.GetTime().timeScale, 1) << "the wait runs";
  EXPECT_TRUE(game.Shown("Loading_GamePlay_dilogue"));
  game.Seconds(c.wait - 0.1f);
  EXPECT_TRUE(before && GameMaster::instance.Get() == before.Get());
  game.Seconds(0.2f);
  EXPECT_EQ(game.Scene(), c.reached);
  EXPECT_FALSE(before) << "the level it left is gone";
  EXPECT_EQ(game.Errors(), 0);
}

// Retry waits 2 s and comes back to the same scene; the menu button waits 3 s and uses another
// kind of advert.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveFromPauseTest,
    ::testing::Values(PausedLeaveCase{"Retry_gameplay_btn", "primary interstitial shown", 2, "2"},
                      PausedLeaveCase{"Back_MainMenu_Btn", "secondary rewarded video shown", 3,
                                      "MenuManger"}),
    [](const auto& p) { return std::string(p.param.button); });

// The dialog's next button runs the flow's next and the panel's: the game is saved on the level
// the flow goes to, so the start screen later resumes there.
struct SavedSceneCase {
  const char* name;
  const char* scene;
  const char* saved;
};
void PrintTo(const SavedSceneCase& c, std::ostream* out) {
  *out << c.name;
}

class SavedSceneTest : public ::testing::TestWithParam<SavedSceneCase> {};

// The saved scene is checked right after the press, before the load, so a player who quits behind
// the overlay also resumes on the right level.
TEST_P(SavedSceneTest, IsTheSceneTheNextButtonLoads) {
  const SavedSceneCase& c = GetParam();
  FlowGame game({"1", "2", "3", "4", "5", "6", "7", "8", "9", "59"});
  game.Start(c.scene);
  Win(game);
  ASSERT_TRUE(game.Press("Next_Level_btn"));
  EXPECT_EQ(Read(game.engine.GetPrefs(), keys::kSavedScene), c.saved);
  game.Seconds(3.1f);
  EXPECT_EQ(game.Scene(), c.saved);
}

// From 59 the flow goes to 4, so the panel must save 4 as well; from 2 both simply move on to 3.
INSTANTIATE_TEST_SUITE_P(Scenes, SavedSceneTest,
                         ::testing::Values(SavedSceneCase{"AfterTheLastLevel", "59", "4"},
                                           SavedSceneCase{"AnyOtherLevel", "2", "3"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Paused while the level's end waits for its dialog, then retried: the level reloads behind the
// loading overlay, and neither the dialog nor the advert that was to come with it shows.
struct RetryInWaitCase {
  const char* name;
  // Chooses how the level ends, and with it which of the two dialogs must stay hidden.
  bool won;
  const char* dialog;
};
void PrintTo(const RetryInWaitCase& c, std::ostream* out) {
  *out << c.name;
}

class RetryInTheWaitTest : public ::testing::TestWithParam<RetryInWaitCase> {};

// The end of the level has already scheduled its dialog when the player pauses and retries; the
// retry must cancel what was scheduled, not merely cover it.
TEST_P(RetryInTheWaitTest, ShowsNoDialogAndNoAdvertUnderTheOverlay) {
  const RetryInWaitCase& c = GetParam();
  FlowGame game;
  game.Start("2");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  if (c.won)
    game.Panels().LevelCompleted();
  else
    game.Panels().LevelFailed();
  // Short enough that the dialog has not appeared yet, so the pause falls inside its wait.
  game.Seconds(0.2f);
  ASSERT_TRUE(game.Press("Puase_dialogue_On"));
  game.AdvertsGone();
  game.tries.clear();
  // Taken before the retry, so a completion advert counted during the overlay would show up as a
  // change.
  const int completionAdverts = game.Int(keys::kLevelCompleteAds);
  ASSERT_TRUE(game.Press("Retry_gameplay_btn"));
  EXPECT_EQ(game.tries, std::vector<std::string>{"primary interstitial shown"})
      << "the retry's own advert";
  // Looks after each frame, since a dialog that opened and closed again would slip past a single
  // check at the end.
  for (int frame = 0; frame < 119; ++frame) {
    game.Frames(1);
    ASSERT_FALSE(game.Shown(c.dialog)) << "frame " << frame;
  }
  EXPECT_EQ(game.tries.size(), 1u) << game.tries.back();
  EXPECT_EQ(game.Int(keys::kLevelCompleteAds), completionAdverts);
  // Carries the game past the end of the retry's wait, so the reload has happened.
  game.Seconds(0.2f);
  EXPECT_EQ(game.Scene(), "2");
  EXPECT_TRUE(game.Shown("Tap_Play_btn")) << "a fresh level";
  EXPECT_EQ(game.Errors(), 0);
}

// Winning and losing bring different dialogs, so each outcome has its own row.
INSTANTIATE_TEST_SUITE_P(Outcomes, RetryInTheWaitTest,
                         ::testing::Values(RetryInWaitCase{"Won", true, "Level_Complete_dilogue"},
                                           RetryInWaitCase{"Lost", false, "Level_Fail_dilogue"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
