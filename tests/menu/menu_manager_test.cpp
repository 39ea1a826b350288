// The menu's panels: the start, every operation's panels, click and interstitial, the settings
// toggles, the real-time waits and closing the game.
#include "menu/menu_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu/name_entry.h"
#include "menu_fixture.h"
#include "platform/bridge/platform_services.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/text_input.h"
#include "support/temp_dir.h"

namespace thumparo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Panels = std::vector<std::string>;
using PanelField = Ref<SceneObject> MenuManager::*;

// Both panel lists are compared as whole lists, so a panel that should have been hidden fails the
// test as surely as a missing one. Names must stand in the order of kPanelNames, because
// ShownPanels collects them that way.
struct StartCase {
  const char* name;
  int pp;  // -1: never written
  Panels atStart;
  Panels afterFourSeconds;
};

class MenuStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(MenuStartTest, ShowsThePrivacyPanelUntilAcceptedElseTheLoadingPanelForFourSeconds) {
  const StartCase& c = GetParam();
  MenuFixture menu;
  if (c.pp >= 0) menu.engine.GetPrefs().SetInt("PP", c.pp);
  menu.Start();
  EXPECT_EQ(menu.ShownPanels(), c.atStart);
  // The start's frame and these 234 make 235, still short of the 240 in four seconds. The next 12
  // bring the total to 247, so the change of panels is caught between the two checks.
  menu.Seconds(3.9);
  EXPECT_EQ(menu.ShownPanels(), c.atStart) << "the wait counts four seconds";
  menu.Seconds(0.2);
  EXPECT_EQ(menu.ShownPanels(), c.afterFourSeconds);
}

// On a first launch the privacy panel has to outlast the four seconds, since only acceptance
// removes it. The value 3 shows that the menu asks for something other than zero and not for the
// 10 that acceptance writes.
INSTANTIATE_TEST_SUITE_P(
    Launches, MenuStartTest,
    ::testing::Values(StartCase{"FirstLaunch", -1, {"Privacy_Pan"}, {"Privacy_Pan"}},
                      StartCase{"Accepted", 10, {"Loading_pnl"}, {"MainMenu_Pannel"}},
                      StartCase{"AnyNonzero", 3, {"Loading_pnl"}, {"MainMenu_Pannel"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MenuManagerTest, AcceptingThePrivacyTermsStoresThemAndTakesTheLoadingRoad) {
  MenuFixture menu;
  menu.Start();
  menu.Menu().Accept_Privacy();
  EXPECT_EQ(menu.Prefs("PP"), 10);
  EXPECT_THAT(menu.ShownPanels(), ElementsAre("Loading_pnl"));
  // The wait runs from the acceptance and not from the start of the scene, so the full four
  // seconds are due again: 243 frames against 240.
  menu.Seconds(4.05);
  EXPECT_THAT(menu.ShownPanels(), ElementsAre("MainMenu_Pannel"));
  EXPECT_EQ(menu.Clicks(), 0);
}

// The name entry records the acceptance too, so the next start skips the privacy panel.
TEST(MenuManagerTest, ThePrivacyAcceptanceOfTheNameEntrySkipsThePrivacyPanel) {
  MenuFixture menu;
  SceneObject& entry = menu.engine.CreateObject("SceneManagment");
  auto& names = entry.AddComponent<SceneManagment>();
  names.InputText = entry.AddComponent<TextInput>();
  // Has to come before the start, because the menu decides between the privacy and the loading
  // panel from the stored "PP" as it starts. Nothing here writes that key directly; it can only
  // come from the name entry.
  names.NameInfo();
  menu.Start();
  EXPECT_THAT(menu.ShownPanels(), ElementsAre("Loading_pnl"));
}

// The link comes last so that rows which open no page can leave it out; it is then null and the
// test expects no page at all.
struct OperationCase {
  const char* operation;
  PanelField argument;  // null: none
  Panels before;
  Panels after;
  bool clicks;
  bool interstitial;
  std::string LinkSettings::*link;  // the page opened, if any
};

class MenuOperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(MenuOperationTest, ChangesItsPanelsAndClicksOnlyWhereItShould) {
  const OperationCase& c = GetParam();
  MenuFixture menu;
  menu.engine.GetPrefs().SetInt("PP", 10);
  menu.Start();
  // Every panel is set, not just those listed, because the start has already put up the loading
  // panel. For a row with an empty list this leaves a blank screen, and whatever shows afterwards
  // was shown by the operation.
  for (size_t i = 0; i < MenuPanels().size(); ++i) {
    const bool shown =
        std::find(c.before.begin(), c.before.end(), kPanelNames[i]) != c.before.end();
    (menu.Menu().*MenuPanels()[i])->SetActive(shown);
  }
  OperationArg argument;
  // What is passed on is the panel the menu holds in that field, not the field pointer itself.
  // Without one the operation receives a default argument.
  if (c.argument) argument = menu.Menu().*c.argument;
  // Taken just before the call, so that only requests made by the operation itself count and not
  // any from the start.
  const int asked = menu.interstitials;
  ASSERT_TRUE(menu.Menu().CallOperation(c.operation, argument));
  EXPECT_EQ(menu.ShownPanels(), c.after);
  EXPECT_EQ(menu.Clicks(), c.clicks ? 1 : 0);
  EXPECT_EQ(menu.interstitials - asked, c.interstitial ? 1 : 0);
  const std::vector<std::string> opened = menu.engine.GetPlatform().OpenedUrls();
  if (c.link)
    EXPECT_THAT(opened, ElementsAre(menu.engine.GetSettings().links.*c.link));
  else
    EXPECT_THAT(opened, IsEmpty());
}

const PanelField kMain = &MenuManager::MainMenu_Pannel;

// The operation also names the test, so each may appear in one row only. The rows check what holds
// right after the call: "Play_Btn_car" still shows its loading panel, and "ExitYes_Btn" keeps the
// exit panel because the quit waits for the click. "True_Back" shows the panel it is given,
// "False_Back" hides it.
INSTANTIATE_TEST_SUITE_P(
    Operations, MenuOperationTest,
    ::testing::Values(
        OperationCase{"Play_Btn", nullptr, {"MainMenu_Pannel"}, {"Mode_Pan"}, true, true},
        OperationCase{"Mode_Levels", nullptr, {"Mode_Pan"}, {"Lvl_Select_Pannel"}, true, false},
        OperationCase{"Shop_Btn", nullptr, {"MainMenu_Pannel"}, {"Shop_Pan"}, true, false},
        OperationCase{"Setting_Btn", nullptr, {"MainMenu_Pannel"}, {"Sett_panel"}, true, true},
        OperationCase{"Play_Btn_car", nullptr, {"Car_Selec_Pannel"}, {"Loading_pnl2"}, true, false},
        OperationCase{"ExitButton", nullptr, {"MainMenu_Pannel"}, {"Exit_Pan"}, true, false},
        OperationCase{"ExitYes_Btn", nullptr, {"Exit_Pan"}, {"Exit_Pan"}, true, false},
        OperationCase{"ExitNO_Btn", nullptr, {"Exit_Pan"}, {"MainMenu_Pannel"}, false, false},
        OperationCase{"pp_Btn", nullptr, {}, {}, true, false, &LinkSettings::website},
        OperationCase{"RateUs_Btn", nullptr, {}, {}, true, false, &LinkSettings::storePage},
        OperationCase{"MOreGames_Btn", nullptr, {}, {}, true, false, &LinkSettings::developerPage},
        OperationCase{"True_Back", &MenuManager::Shop_Pan, {}, {"Shop_Pan"}, true, false},
        OperationCase{"True_Back_Ads", kMain, {}, {"MainMenu_Pannel"}, true, true},
        OperationCase{"False_Back", &MenuManager::Exit_Pan, {"Exit_Pan"}, {}, true, false},
        OperationCase{"BackLevel_Mode", nullptr, {"Lvl_Select_Pannel"}, {"Mode_Pan"}, false, false},
        OperationCase{"BackMode_Menu", nullptr, {"Mode_Pan"}, {"MainMenu_Pannel"}, false, false},
        OperationCase{"BackShop_Menu", nullptr, {"Shop_Pan"}, {"MainMenu_Pannel"}, false, false},
        OperationCase{"Sound_On", nullptr, {}, {}, false, false},
        OperationCase{"Sound_OFF", nullptr, {}, {}, false, false},
        OperationCase{"Music_On", nullptr, {}, {}, false, false},
        OperationCase{"Music_OFF", nullptr, {}, {}, false, false},
        OperationCase{"Accept_Privacy", nullptr, {"Privacy_Pan"}, {"Loading_pnl"}, false, false}),
    [](const auto& p) { return std::string(p.param.operation); });

// A stored 2 means on and 1 means off, which leaves 0 free for a setting that was never stored.
// For the source that the toggle does not own, the expected mute only serves to choose its
// starting state.
struct ToggleCase {
  const char* operation;
  const char* key;
  int stored;
  bool clickMuted;
  bool musicMuted;
};

class MenuToggleTest : public ::testing::TestWithParam<ToggleCase> {};

// Each toggle starts from the other state, so a source it leaves alone shows as not changed.
TEST_P(MenuToggleTest, StoresItsSettingAndMutesOnlyItsOwnSource) {
  const ToggleCase& c = GetParam();
  MenuFixture menu;
  menu.Start();
  AudioSource& click = *menu.Menu().sound_A_Source;
  AudioSource& music = *menu.Menu().Music_A_Source;
  // For "Sound_OFF" the click starts unmuted and the music muted. Afterwards the click must be
  // muted, while the music must still be muted as before; a toggle that wrongly unmuted the music
  // would be caught. This has to follow the start, which may set both mutes from stored settings.
  click.mute = !c.clickMuted;
  music.mute = !c.musicMuted;
  const bool clickBefore = click.mute;
  const bool musicBefore = music.mute;
  ASSERT_TRUE(menu.Menu().CallOperation(c.operation));
  EXPECT_EQ(menu.Prefs(c.key), c.stored);
  const bool soundToggle = std::string(c.key) == "SoundOn";
  EXPECT_EQ(click.mute, soundToggle ? c.clickMuted : clickBefore);
  EXPECT_EQ(music.mute, soundToggle ? musicBefore : c.musicMuted);
}

INSTANTIATE_TEST_SUITE_P(Toggles, MenuToggleTest,
                         ::testing::Values(ToggleCase{"Sound_On", "SoundOn", 2, false, false},
                                           ToggleCase{"Sound_OFF", "SoundOn", 1, true, false},
                                           ToggleCase{"Music_On", "MusicOn", 2, false, false},
                                           ToggleCase{"Music_OFF", "MusicOn", 1, false, true}),
                         [](const auto& p) { return std::string(p.param.operation); });

struct SettingsCase {
  int soundOn;  // 0: never stored
  int musicOn;
  bool startMuted;  // how the scene gives both sources
  bool clickMuted;
  bool musicMuted;
};

class MenuSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(MenuSettingsTest, OnStartTheMenuAppliesTheStoredSettings) {
  const SettingsCase& c = GetParam();
  MenuFixture menu;
  if (c.soundOn) menu.engine.GetPrefs().SetInt("SoundOn", c.soundOn);
  if (c.musicOn) menu.engine.GetPrefs().SetInt("MusicOn", c.musicOn);
  // The scene is loaded directly and not through the fixture's Start, which would run the first
  // frame at once. The mutes have to be given between the load and that frame, as it is there that
  // the menu applies the settings.
  ASSERT_TRUE(menu.engine.LoadSceneNow("menu"));
  menu.Menu().sound_A_Source->mute = c.startMuted;
  menu.Menu().Music_A_Source->mute = c.startMuted;
  menu.Frames(1);
  EXPECT_EQ(menu.Menu().sound_A_Source->mute, c.clickMuted);
  EXPECT_EQ(menu.Menu().Music_A_Source->mute, c.musicMuted);
}

// The first two rows start from the opposite mute, so the menu must really change both sources.
// The third stores different values for the two, so reading one key for both would fail.
INSTANTIATE_TEST_SUITE_P(Stored, MenuSettingsTest,
                         ::testing::Values(SettingsCase{1, 1, false, true, true},
                                           SettingsCase{2, 2, true, false, false},
                                           SettingsCase{1, 2, false, true, false},
                                           // Never stored: the sources stay as they are.
                                           SettingsCase{0, 0, true, true, true},
                                           SettingsCase{0, 0, false, false, false}));

// Two presses start two real-time waits; each ends on the same panels, frozen time or not.
TEST(MenuManagerTest, TheCharacterPanelsPlayLeadsToTheLevelsAfterTwoSecondsOfRealTime) {
  MenuFixture menu;
  menu.engine.GetPrefs().SetInt("PP", 10);
  menu.Start();
  menu.Seconds(4.1);
  // Frozen game time would hold up a wait counted in scaled time for good. The loading panel can
  // give way below only if the wait counts real time.
  menu.engine.GetTime().timeScale = 0;
  menu.Menu().Play_Btn_car();
  menu.Seconds(1);
  menu.Menu().Play_Btn_car();
  // Counted from the first press this is frame 117 of the 120 that two seconds take, and the next
  // step reaches 123. The second press, made at frame 60, has not restarted the first wait, or the
  // levels would not show yet.
  menu.Seconds(0.95);
  EXPECT_THAT(menu.ShownPanels(), ElementsAre("MainMenu_Pannel", "Loading_pnl2"));
  menu.Seconds(0.1);
  EXPECT_THAT(menu.ShownPanels(), ElementsAre("MainMenu_Pannel", "Lvl_Select_Pannel"));
  // The loading panel is put back by hand so that the second wait has something to hide. That wait
  // ends at frame 180, and the 60 frames run below reach 183. The main panel stays throughout
  // because the operation was called without leaving it first.
  menu.Menu().Loading_pnl2->SetActive(true);
  menu.Seconds(1);
  EXPECT_THAT(menu.ShownPanels(), ElementsAre("MainMenu_Pannel", "Lvl_Select_Pannel"))
      << "the second wait ends the same way";
}

TEST(MenuManagerTest, ConfirmingTheExitClosesTheGameOnceTheClickHasSoundedWithProgressWritten) {
  // Declared before the menu, so it is destroyed after it and the directory outlives the engine
  // whose preferences lie in it.
  TempDir dir;
  const std::string file = (dir / "prefs.db").string();
  MenuFixture menu(file);
  menu.engine.GetPrefs().SetInt("PP", 10);
  menu.Start();
  menu.engine.GetPrefs().SetInt("TotalCash", 777);
  menu.Menu().ExitYes_Btn();
  EXPECT_FALSE(menu.engine.GetPlatform().QuitRequested()) << "the click sounds first";
  // Nine frames, against the six that the click of 0.1 s lasts.
  menu.Seconds(kClickSeconds + 0.05);
  EXPECT_TRUE(menu.engine.GetPlatform().QuitRequested());
  Log log;
  // Opens the same file a second time while the first engine is still alive. The cash was set
  // after the start, so finding 777 here means the exit wrote it out, not the engine's
  // destruction.
  const PreferencesStore written(log, file);
  EXPECT_EQ(written.GetInt("TotalCash"), 777);
  EXPECT_EQ(written.GetInt("PP"), 10);
}

// Both operations called here ask for an interstitial, so a warning given at each request would
// come to two. The count takes in every line of the log from the start on, which means an
// unrelated warning fails the test as well.
TEST(MenuManagerTest, WithoutAnAdvertFacadeTheMenuSaysSoOnceAndStillNavigates) {
  MenuFixture menu;
  menu.engine.GetPrefs().SetInt("PP", 10);
  menu.Start("bare");
  menu.Menu().MainMenu_Pannel->SetActive(true);
  menu.Menu().Play_Btn();
  menu.Menu().Setting_Btn();
  EXPECT_TRUE(menu.Shown(&MenuManager::Mode_Pan));
  EXPECT_TRUE(menu.Shown(&MenuManager::Sett_panel));
  int warnings = 0, errors = 0;
  for (const LogLine& line : menu.engine.GetLog().Lines()) {
    warnings += line.level == LogLevel::Warning;
    errors += line.level == LogLevel::Error;
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace thumparo::testing
