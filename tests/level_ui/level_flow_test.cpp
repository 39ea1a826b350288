// The level flow inside one level: set-up, the run, pause, the results and their adverts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "foundation/game_essentials.h"
#include "foundation/sound_haptic_manager.h"
#include "level/player_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/bridge/platform_services.h"
#include "platform/ui/text.h"
#include "support/flow_game.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FlowGame;

// Each test builds a FlowGame, starts a level scene by name, and drives it through button presses
// or direct calls to the panels' LevelCompleted and LevelFailed. Time moves only when a test steps
// it, so delays are checked just before and just after they end. The results are read from what is
// shown, the stored counters, the list of tried adverts and the engine's clock, sound and log.
// Stored values outlast a level start within one FlowGame, which the reward and advert rotations
// depend on; keys a test presets are set before the level that reads them starts.
class StartTest : public ::testing::TestWithParam<const char*> {};

// The screen before the run is the display's start screen with the flow's play button on it; a
// tap on the play button or anywhere else on the screen starts the run the same way.
TEST_P(StartTest, EitherTapStartsTheRunAndShowsTheRunOverlay) {
  FlowGame game;
  game.Start("2");
  // The reference is taken before the press, so the check after it looks at the same object that
  // was on screen and not at a new lookup by name.
  const SceneObject& screen = *game.Flow().GamePlay_Menu_dilogue;
  EXPECT_EQ(screen.Name(), "TapToStart");
  EXPECT_TRUE(game.Shown("TapToStart") && game.Shown("Tap_Play_btn"));
  EXPECT_FALSE(game.Shown("GamePlay_dilogue"));
  ASSERT_TRUE(game.Press(GetParam()));
  EXPECT_FALSE(screen.ActiveSelf());
  EXPECT_TRUE(game.Shown("GamePlay_dilogue") && game.Shown("Puase_dialogue_On"));
  EXPECT_TRUE(PlayerManager::instance->startGame);
  EXPECT_EQ(PlayerManager::instance->myPCS, PlayerManager::PlayerControllerState::Movement);
  EXPECT_EQ(game.Flow().current_Levl_Text->text, "Level - 2");
}

INSTANTIATE_TEST_SUITE_P(Taps, StartTest, ::testing::Values("Tap_Play_btn", "TapToStart"));

// Every pass starts level "1" again, so the steps of the cycle come from stored values and not
// from the level's number. The reward is read right after the completion, and the labels one frame
// later.
TEST(LevelFlowTest, AFreshInstallsFirstFiveCompletionsPayTheCashCycle) {
  FlowGame game;
  std::vector<int> rewards;
  for (int level = 0; level < 5; ++level) {
    game.Start("1");
    game.Panels().LevelCompleted();
    rewards.push_back(game.Flow().Cash_ZORVIK);
    game.Frames(1);
    EXPECT_EQ(game.Flow().RandomCash_text->text, std::to_string(rewards.back()));
    EXPECT_EQ(game.Flow().TotalCash_GamePLay->text, std::to_string(game.Int(keys::kTotalCash)));
  }
  // The rewards run 40, 50, 70, 100 and then begin again at 40. Together they make the stored
  // total of 300, and the stored count stands at 1 because the fifth completion is the first step
  // of a new round.
  EXPECT_THAT(rewards, ElementsAre(40, 50, 70, 100, 40));
  EXPECT_EQ(game.Int(keys::kTotalCash), 300);
  EXPECT_EQ(game.Int(keys::kTotalCashCount), 1);
}

TEST(LevelFlowTest, NineCompletionsShowTheAdvertRotationTwoSecondsAfterEach) {
  FlowGame game;
  std::vector<std::string> asked;  // the first choice of each completion's advert
  for (int level = 0; level < 9; ++level) {
    game.Start(level % 2 ? "2" : "1");  // the rotation carries over between levels
    // Drops whatever was tried up to this point, so that the first entry read below belongs to
    // this completion.
    game.tries.clear();
    game.Panels().LevelCompleted();
    // 1.95 seconds is just short of the two second wait and the 0.1 after it goes just past, so
    // the pair fails if the dialog or the advert comes early or late.
    game.Seconds(1.95f);
    EXPECT_TRUE(game.tries.empty()) << "completion " << level + 1;
    EXPECT_FALSE(game.Shown("Level_Complete_dilogue"));
    game.Seconds(0.1f);
    EXPECT_TRUE(game.Shown("Level_Complete_dilogue"));
    EXPECT_FALSE(game.Shown("GamePlay_dilogue"));
    ASSERT_FALSE(game.tries.empty()) << "completion " << level + 1;
    asked.push_back(game.tries.front());
  }
  // Only the first try is compared: the fourth entry is a video that was not ready, and a fallback
  // tried after it would not count here.
  EXPECT_THAT(asked, ElementsAre("primary interstitial shown", "primary interstitial shown",
                                 "primary interstitial shown", "primary rewarded video not ready",
                                 "primary interstitial shown", "secondary interstitial shown",
                                 "primary interstitial shown", "secondary rewarded video shown",
                                 "primary interstitial shown"));
  // The rotation has eight steps. The ninth completion repeats the first step, so the counter has
  // started over and reads 1.
  EXPECT_EQ(game.Int(keys::kLevelCompleteAds), 1);
}

TEST(LevelFlowTest, AFailureShowsAnInterstitialAtOnceAndItsDialogHalfASecondLater) {
  FlowGame game;
  game.Start("1");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  game.tries.clear();
  game.Panels().LevelFailed();
  EXPECT_THAT(game.tries, ElementsAre("primary interstitial shown"));
  EXPECT_FALSE(game.Shown("ingameObj"));
  // The advert and the hiding of the display happen inside the LevelFailed call, but the dialog
  // waits. Checks at 0.45 and 0.55 seconds enclose the half second.
  game.Seconds(0.45f);
  EXPECT_FALSE(game.Shown("Level_Fail_dilogue"));
  game.Seconds(0.1f);
  EXPECT_TRUE(game.Shown("Level_Fail_dilogue") && game.Shown("levelfailObj"));
  EXPECT_FALSE(game.Shown("GamePlay_dilogue"));
  // The panel's entrance brings its retry button up to y 380.
  game.Seconds(1);
  EXPECT_NEAR(game.engine.FindObject("Retry_btn")->GetTransform().Position().y, 380, 1e-3f);
}

TEST(LevelFlowTest, PauseFreezesTimeAndHoldsTheLevelCompleteDialogBack) {
  FlowGame game;
  game.Start("1");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  game.Panels().LevelCompleted();
  // One of the two seconds is used up before the pause, so the test can tell a wait that goes on
  // from one that starts afresh.
  game.Seconds(1);
  game.tries.clear();
  ASSERT_TRUE(game.Press("Puase_dialogue_On"));
  EXPECT_THAT(game.tries, ElementsAre("primary interstitial shown"));
  EXPECT_EQ(game.Int(keys::kPauseAds), 1);
  EXPECT_EQ(game.engine.GetTime().timeScale, 0);
  EXPECT_TRUE(game.Shown("Level_Pause_dilogue"));
  // Five seconds would be far more than the wait needs, but at time scale 0 none of it counts
  // towards the wait.
  game.Seconds(5);
  EXPECT_FALSE(game.Shown("Level_Complete_dilogue")) << "the wait stands still";
  ASSERT_TRUE(game.Press("Puase_dialogue_oFF"));
  EXPECT_EQ(game.engine.GetTime().timeScale, 1);
  EXPECT_FALSE(game.Shown("Level_Pause_dilogue"));
  // Only game time counts: 1 second before the pause and 0.9 now make 1.9, still too early. The
  // next 0.2 brings it to 2.1 and the dialog appears.
  game.Seconds(0.9f);
  EXPECT_FALSE(game.Shown("Level_Complete_dilogue"));
  game.Seconds(0.2f);
  EXPECT_TRUE(game.Shown("Level_Complete_dilogue"));
}

TEST(LevelFlowTest, TheEighthPauseShowsTheSecondaryVideoAndStartsTheRotationOver) {
  FlowGame game;
  // Seven earlier pauses are stored before the level starts, so the single press below is the
  // eighth. It stores 0 in place of 8.
  game.Set(keys::kPauseAds, 7);
  game.Start("1");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  game.tries.clear();
  ASSERT_TRUE(game.Press("Puase_dialogue_On"));
  EXPECT_THAT(game.tries, ElementsAre("secondary rewarded video shown"));
  EXPECT_EQ(game.Int(keys::kPauseAds), 0);
  EXPECT_TRUE(game.engine.GetLog().Contains("Pause_ads = 0"));
  EXPECT_EQ(game.Int(keys::kCoin), 500);
}

// One row of the settings table. A setting of 1 means off, 2 means on, and 0 stands for one never
// chosen. The two mute fields are the background music before and after the set-up.
struct SoundCase {
  const char* name;
  int musicOn;
  int soundOn;
  bool mutedBefore;
  bool muted;
  float clickVolume;  // 0.5 before the set-up
  bool clickHeard;
};
// GoogleTest finds this through the argument's namespace and prints the case by name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* out) {
  *out << c.name;
}

class SoundSettingsTest : public ::testing::TestWithParam<SoundCase> {};

// The settings form one chain in the order music off, music on, sound on, sound off, and the first
// that matches ends it. With music off and sound off, the music is muted but the click volume
// stays at 0.5. Whether a click plays is a separate matter: it is silent exactly in the rows where
// soundOn is 1, whatever the volume.
TEST_P(SoundSettingsTest, OnlyTheFirstMatchingSettingActs) {
  const SoundCase& c = GetParam();
  FlowGame game;
  game.Start("1");  // the holder and its music come with the first level
  game.Set(keys::kMusicOn, c.musicOn);
  game.Set(keys::kSoundOn, c.soundOn);
  AudioSource& music = *GameEssentials::instance->SHM->bgAS;
  // Must come before the load of "2", whose set-up acts on this same source. Each row can then
  // show whether the flag was changed or left as it was.
  music.mute = c.mutedBefore;
  game.Load("2");
  EXPECT_EQ(game.Flow().Bg_Sounds.Get(), &music) << "the one background tune";
  // The chain sets the volume to 0 or 1 if it sets it at all, so 0.5 marks a volume it never
  // touched. It has to be written after the load and before the 0.2 seconds in which the chain
  // runs.
  game.Flow().Click_sounds->volume = 0.5f;
  game.Seconds(0.2f);
  EXPECT_EQ(music.mute, c.muted);
  EXPECT_FLOAT_EQ(game.Flow().Click_sounds->volume, c.clickVolume);
  // Clears the earlier plays so that the count below holds only the clicks of this one press.
  game.engine.GetAudio().ClearPlays();
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  int clicks = 0;
  for (const PlayRecord& play : game.engine.GetAudio().Plays())
    clicks += play.clip == "buttonClick";
  EXPECT_EQ(clicks, c.clickHeard ? 1 : 0);
}

// The last argument turns each row into a test name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Chain, SoundSettingsTest,
                         ::testing::Values(SoundCase{"MusicOff", 1, 2, false, true, 0.5f, true},
                                           SoundCase{"MusicOffStopsTheChainBeforeSoundOff", 1, 1,
                                                     false, true, 0.5f, false},
                                           SoundCase{"MusicOnUnmutes", 2, 1, true, false, 0.5f,
                                                     false},
                                           SoundCase{"SoundOn", 0, 2, true, true, 1, true},
                                           SoundCase{"SoundOff", 0, 1, false, false, 0, false},
                                           SoundCase{"NeverSet", 0, 0, true, true, 0.5f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct RateCase {
  const char* button;
  const char* rating;  // the star tapped first, which offers the button; null: shown at once
  int counterAfter;
  bool opensStore;
};

class RateDialogTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateDialogTest, EachButtonResumesTheGameAndSetsTheCounter) {
  const RateCase& c = GetParam();
  FlowGame game;
  // A stored counter of 2 makes the dialog come up as the level starts, with time already stopped.
  game.Set(keys::kRateUs, 2);
  game.Start("1");
  EXPECT_TRUE(game.Shown("Rate_Us_dilogue"));
  EXPECT_EQ(game.engine.GetTime().timeScale, 0);
  // The display is hidden by hand, since the check after the press proves nothing if it was
  // visible all along.
  game.Panels().ingameObj->SetActive(false);  // shown again by the dialog's buttons
  if (c.rating) {
    EXPECT_FALSE(game.Shown(c.button)) << "offered only after a rating";
    ASSERT_TRUE(game.Press(c.rating));
  }
  ASSERT_TRUE(game.Press(c.button));
  EXPECT_FALSE(game.Shown("Rate_Us_dilogue"));
  EXPECT_EQ(game.engine.GetTime().timeScale, 1);
  EXPECT_TRUE(game.Shown("ingameObj"));
  EXPECT_EQ(game.Int(keys::kRateUs), c.counterAfter);
  // The whole list of opened pages is compared, so a second opening fails too, and so does any
  // page opened by a button that should open none.
  const std::vector<std::string> store{game.engine.GetSettings().links.storePage};
  EXPECT_EQ(game.engine.GetPlatform().OpenedUrls(),
            c.opensStore ? store : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateDialogTest,
                         ::testing::Values(RateCase{"RateusButton", "Star_Five", 40, true},
                                           RateCase{"Thanks_Button", "Star_Two", 40, false},
                                           RateCase{"Later_Button", nullptr, 0, false}),
                         [](const auto& p) { return std::string(p.param.button); });

// All three links are pressed during one pause, and the pages must be recorded in the order of the
// presses, one for each.
TEST(LevelFlowTest, ThePauseDialogsLinksOpenTheirPages) {
  FlowGame game;
  game.Start("1");
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  ASSERT_TRUE(game.Press("Puase_dialogue_On"));
  for (const char* link : {"RateUs_Button_Simple", "MOreGames_Button", "pp_Btn_btn"})
    ASSERT_TRUE(game.Press(link)) << link;
  const LinkSettings& links = game.engine.GetSettings().links;
  EXPECT_THAT(game.engine.GetPlatform().OpenedUrls(),
              ElementsAre(links.storePage, links.developerPage, links.website));
}

}  // namespace
}  // namespace thumparo
