// The menu scene and the start screen as the game builds them: their names and bindings, the
// controls the locks cover, and a player's way from a first launch through a level to a new
// character the level then shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "content/characters.h"
#include "level/player_manager.h"
#include "menu/level_manager.h"
#include "menu/menu_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/bridge/platform_services.h"
#include "platform/render/skinned_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_rect.h"
#include "support/flow_game.h"

namespace thumparo {
namespace {

using ::testing::ElementsAre;
using testing::FlowGame;

// Any object of the loaded scenes by name, shown or not.
SceneObject* Named(Engine& engine, const std::string& name) {
  for (SceneObject* object : engine.AllObjects())
    if (object->Name() == name) return object;
  return nullptr;
}

// What a finger on the middle of the named object would touch.
std::string TouchedAt(FlowGame& game, const std::string& name) {
  const SceneObject* object = Named(game.engine, name);
  if (!object) return "(no " + name + ")";
  const Vec2 at = game.engine.GetUi().ScreenPositionOf(*object->GetComponent<UiRect>());
  const SceneObject* hit = game.engine.GetUi().RaycastTarget(at);
  // The target may be a picture on the control; the control is what takes the tap.
  for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    if (t->Object().GetComponent<Button>() || t->Object().Name().rfind("Unlock_Levels:", 0) == 0 ||
        t->Object().Name().rfind("Disable_Character", 0) == 0)
      return t->Object().Name();
  return hit ? hit->Name() : "(nothing)";
}

std::string ArgumentText(const OperationArg& argument) {
  if (const int* number = std::get_if<int>(&argument)) return ":" + std::to_string(*number);
  if (const std::string* text = std::get_if<std::string>(&argument)) return ":" + *text;
  if (const Ref<SceneObject>* object = std::get_if<Ref<SceneObject>>(&argument))
    return ":" + (*object)->Name();
  return "";
}

class MenuSceneTest : public ::testing::TestWithParam<const char*> {};

// Every button is named after the first operation it runs, and all it runs exists.
TEST_P(MenuSceneTest, EveryButtonIsNamedAfterItsFirstOperationAndRunsOnlyDeclaredOnes) {
  FlowGame game({"1", "2"}, true);
  game.Load(GetParam());
  int buttons = 0;
  for (SceneObject* object : game.engine.AllObjects()) {
    const Button* button = object->GetComponent<Button>();
    if (!button) continue;
    ++buttons;
    const auto& bindings = button->onClick.Bindings();
    ASSERT_FALSE(bindings.empty()) << object->Name();
    EXPECT_EQ(object->Name(), bindings[0].operation + ArgumentText(bindings[0].argument));
    for (const UiBinding& binding : bindings) {
      ASSERT_TRUE(binding.target) << object->Name() << " runs " << binding.operation;
      const auto& target = *binding.target.Get();
      const OperationTable* table = OperationRegistry::For(typeid(target));
      ASSERT_TRUE(table && table->Find(binding.operation))
          << object->Name() << " runs " << binding.operation;
    }
  }
  EXPECT_GT(buttons, 3);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuSceneTest, ::testing::Values("MenuManger", "Start"));

TEST(MenuSceneTest, TheFirstLaunchAsksForThePrivacyTermsAndTheNextOneGoesStraightToLoading) {
  FlowGame game({"1"}, true);
  game.Start("MenuManger");
  EXPECT_TRUE(game.Shown("Privacy_Pan"));
  EXPECT_FALSE(game.Shown("Loading_pnl"));
  EXPECT_FALSE(game.Shown("MainMenu_Pannel"));
  ASSERT_TRUE(game.Press("Accept_Privacy"));
  EXPECT_TRUE(game.Shown("Loading_pnl"));
  game.Seconds(4);
  EXPECT_TRUE(game.Shown("MainMenu_Pannel"));
  EXPECT_FALSE(game.Shown("Loading_pnl"));

  game.Start("MenuManger");
  EXPECT_FALSE(game.Shown("Privacy_Pan"));
  EXPECT_TRUE(game.Shown("Loading_pnl"));
  EXPECT_EQ(game.Errors(), 0);
}

// A browser tab cannot be closed by the page: the main menu offers Exit everywhere else.
class MenuExitTest : public ::testing::TestWithParam<std::pair<RuntimePlatform, bool>> {};

TEST_P(MenuExitTest, TheMainMenuOffersExitUnlessItRunsInABrowserTab) {
  FlowGame game({"1"}, true);
  game.engine.GetPlatform().SetPlatform(GetParam().first);
  game.engine.GetPrefs().SetInt("PP", 10);  // the privacy terms were accepted
  game.Start("MenuManger");
  game.Seconds(4);
  ASSERT_TRUE(game.Shown("MainMenu_Pannel"));
  EXPECT_EQ(game.Shown("ExitButton"), GetParam().second);
  EXPECT_EQ(TouchedAt(game, "ExitButton") == "ExitButton", GetParam().second);
  EXPECT_TRUE(game.Shown("pp_Btn"));
}

INSTANTIATE_TEST_SUITE_P(Platforms, MenuExitTest,
                         ::testing::Values(std::pair(RuntimePlatform::Desktop, true),
                                           std::pair(RuntimePlatform::Android, true),
                                           std::pair(RuntimePlatform::WebGLPlayer, false)),
                         [](const auto& p) {
                           return std::string(RuntimePlatformName(p.param.first));
                         });

// One button per level scene; the button of level k passes k, and its lock takes the taps until
// the level is unlocked.
TEST(MenuSceneTest, EachLevelHasAButtonThatItsLockCoversUntilTheLevelIsUnlocked) {
  FlowGame game({"1", "2", "3", "4"}, true);
  game.Set(keys::kPrivacyAccepted, 10);
  game.Set(keys::kLevelCompleted, 3);
  game.Start("MenuManger");
  game.Seconds(4);
  Named(game.engine, "Lvl_Select_Pannel")->SetActive(true);
  const LevelManager& selection = *LevelManager::instance;
  ASSERT_EQ(selection.Levels.size(), 4u);
  for (int level = 1; level <= 4; ++level) {
    const Button& button = *selection.Levels[static_cast<size_t>(level - 1)];
    EXPECT_EQ(button.Object().Name(), "SelectLevels:" + std::to_string(level));
    EXPECT_EQ(std::get<int>(button.onClick.Bindings()[0].argument), level);
  }
  EXPECT_THAT(
      (std::vector<std::string>{
          TouchedAt(game, "SelectLevels:1"), TouchedAt(game, "SelectLevels:2"),
          TouchedAt(game, "SelectLevels:3"), TouchedAt(game, "SelectLevels:4")}),
      ElementsAre("SelectLevels:1", "SelectLevels:2", "Unlock_Levels:2", "Unlock_Levels:3"));
}

TEST(MenuSceneTest, ALockedCharacterCannotBeSelectedAndAnOwnedOneCannotBeBought) {
  FlowGame game({"1"}, true);
  game.Set(keys::kPrivacyAccepted, 10);
  game.Set(keys::kTotalCash, 1500);
  game.Start("MenuManger");
  game.Seconds(4);
  Named(game.engine, "Shop_Pan")->SetActive(true);
  EXPECT_EQ(TouchedAt(game, "Select_Char:0"), "Select_Char:0");
  EXPECT_EQ(TouchedAt(game, "Select_Char:2"), "Disable_Character2");
  EXPECT_EQ(TouchedAt(game, "Buy:2"), "Buy:2");
  EXPECT_FALSE(game.Shown("Buy:0")) << "owned from the start";
  ASSERT_TRUE(game.Press("Buy:2"));
  EXPECT_FALSE(game.Shown("Buy:2"));
  EXPECT_EQ(TouchedAt(game, "Select_Char:2"), "Select_Char:2");
  EXPECT_EQ(game.Int(keys::kTotalCash), 500);
}

TEST(MenuSceneTest, TheSettingsTogglesSwapTheirLooksAndTheNameEntryLeadsToTheMainPanel) {
  FlowGame game({"1"}, true);
  game.Set(keys::kPrivacyAccepted, 10);
  game.Start("MenuManger");
  game.Seconds(4);
  ASSERT_TRUE(game.Press("Setting_Btn"));
  game.AdvertsGone();
  ASSERT_TRUE(game.Press("Sound_OFF"));
  EXPECT_TRUE(game.Shown("Sound_On"));
  EXPECT_FALSE(game.Shown("Sound_OFF"));
  EXPECT_EQ(game.Int(keys::kSoundOn), 1);
  ASSERT_TRUE(game.Press("Music_OFF"));
  ASSERT_TRUE(game.Press("Music_On"));
  EXPECT_TRUE(game.Shown("Music_OFF"));
  EXPECT_EQ(game.Int(keys::kMusicOn), 2);

  TextInput& field = *Named(game.engine, "InputText")->GetComponent<TextInput>();
  field.SetText("");
  ASSERT_TRUE(game.Press("mainmenu"));
  EXPECT_TRUE(game.Shown("WarningText"));
  field.SetText("Rae");
  ASSERT_TRUE(game.Press("mainmenu"));
  EXPECT_FALSE(game.Shown("Sett_panel"));
  EXPECT_TRUE(game.Shown("MainMenu_Pannel"));
  EXPECT_EQ(Read(game.engine.GetPrefs(), keys::kName), "Rae");
}

// The rows show the stored settings and the menu's sources follow them, whether the menu opens
// on a fresh start of the game or after a level (the tune is the one that outlives the scenes).
struct StoredCase {
  const char* name;
  int musicOn;  // 0: never stored
  int soundOn;
  bool afterALevel;
  bool musicOff;
  bool soundOff;
};

class StoredSettings : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredSettings, TheRowsAndTheSourcesFollowWhatIsStored) {
  const StoredCase& c = GetParam();
  FlowGame game({"1"}, true);
  game.Set(keys::kPrivacyAccepted, 10);
  if (c.musicOn) game.Set(keys::kMusicOn, c.musicOn);
  if (c.soundOn) game.Set(keys::kSoundOn, c.soundOn);
  if (c.afterALevel) {
    game.Start("1");
    game.Load("MenuManger");
  } else {
    game.Load("MenuManger");
  }
  game.Seconds(4.2f);
  const MenuManager& menu = *MenuManager::instance;
  EXPECT_EQ(menu.Music_A_Source->mute, c.musicOff) << "the tune";
  EXPECT_EQ(menu.sound_A_Source->mute, c.soundOff) << "the click";
  ASSERT_TRUE(game.Press("Setting_Btn"));
  game.AdvertsGone();
  // The row shows the button that switches to the other state.
  EXPECT_EQ(game.Shown("Music_On"), c.musicOff);
  EXPECT_EQ(game.Shown("Music_OFF"), !c.musicOff);
  EXPECT_EQ(game.Shown("Sound_On"), c.soundOff);
  EXPECT_EQ(game.Shown("Sound_OFF"), !c.soundOff);
  // One press switches, and says so.
  ASSERT_TRUE(game.Press(c.musicOff ? "Music_On" : "Music_OFF"));
  EXPECT_EQ(game.Int(keys::kMusicOn), c.musicOff ? 2 : 1);
  EXPECT_EQ(menu.Music_A_Source->mute, !c.musicOff);
  EXPECT_EQ(game.Shown("Music_On"), !c.musicOff);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettings,
    ::testing::Values(StoredCase{"NeverStored", 0, 0, false, false, false},
                      StoredCase{"MusicOffAtAFreshStart", 1, 2, false, true, false},
                      StoredCase{"SoundOffAtAFreshStart", 2, 1, false, false, true},
                      StoredCase{"BothOffAfterALevel", 1, 1, true, true, true},
                      StoredCase{"BothOnAfterALevel", 2, 2, true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MenuSceneTest, TheStartScreenResumesTheSavedLevel) {
  FlowGame game({"1", "2"}, true);
  Write(game.engine.GetPrefs(), keys::kSavedScene, "2");
  game.Set(keys::kPrivacyAccepted, 10);
  game.Start("MenuManger");
  game.Seconds(4);
  ASSERT_TRUE(game.Press("Play_Btn"));
  ASSERT_TRUE(game.Press("LoadScene:Start"));
  game.Frames(2);
  ASSERT_EQ(game.Scene(), "Start");
  game.Seconds(0.5f);
  ASSERT_TRUE(game.Press("Play"));
  game.Seconds(0.3f);
  EXPECT_EQ(game.Scene(), "2");
  EXPECT_EQ(game.Errors(), 0);
}

struct LookCase {
  int stored;
  int character;
};

class RunnerLookTest : public ::testing::TestWithParam<LookCase> {};

// The chosen character's build and accessories; the colour stays the run's.
TEST_P(RunnerLookTest, TheLevelDressesTheRunnerAsTheChosenCharacter) {
  FlowGame game({"1"});
  game.Set(keys::kCharacterIndex, GetParam().stored);
  game.Start("1");
  const auto* body = PlayerManager::instance->GetComponentInChildren<SkinnedRenderer>();
  ASSERT_TRUE(body);
  const FigureLook expected = FigureLookOf(Characters()[static_cast<size_t>(GetParam().character)]);
  EXPECT_EQ(body->figure.build.girth, expected.build.girth);
  EXPECT_EQ(body->figure.build.head, expected.build.head);
  EXPECT_EQ(body->figure.build.stature, expected.build.stature);
  ASSERT_EQ(body->figure.accessories.size(), expected.accessories.size());
  for (size_t i = 0; i < expected.accessories.size(); ++i)
    EXPECT_EQ(body->figure.accessories[i].color, expected.accessories[i].color);
  EXPECT_EQ(body->SharedMaterial()->Color(), PlayerManager::instance->pinkMat->Color());
  EXPECT_EQ(PlayerManager::instance->myColorName, "Pink");
}

INSTANTIATE_TEST_SUITE_P(Characters, RunnerLookTest,
                         ::testing::Values(LookCase{0, 0}, LookCase{4, 4}, LookCase{8, 8},
                                           LookCase{42, 0}));

// From a fresh start: accept the terms, choose level 1, win it, go back to the menu, buy a
// character with the cash earned and choose it; the next level shows it.
TEST(MenuJourneyTest, APlayerEarnsCashInALevelAndTheLevelShowsTheCharacterBoughtWithIt) {
  FlowGame game({"1", "2"}, true);
  game.Set(keys::kTotalCash, 980);  // one level's pay short of a character
  game.Start("MenuManger");
  ASSERT_TRUE(game.Press("Accept_Privacy"));
  game.Seconds(4);
  ASSERT_TRUE(game.Press("Play_Btn"));
  ASSERT_TRUE(game.Press("Mode_Levels"));
  ASSERT_TRUE(game.Press("SelectLevels:1"));
  game.Seconds(2.1f);
  ASSERT_EQ(game.Scene(), "1");

  game.Seconds(0.2f);
  ASSERT_TRUE(game.Press("Tap_Play_btn"));
  game.Panels().LevelCompleted();
  game.Seconds(3);
  ASSERT_EQ(game.Int(keys::kTotalCash), 1020);
  ASSERT_TRUE(game.Press("Back_MainMenu_Btn"));
  game.Seconds(3.1f);
  ASSERT_EQ(game.Scene(), "MenuManger");
  game.Seconds(4.2f);
  EXPECT_EQ(Named(game.engine, "T_Cash_Text_Menu")->GetComponent<Text>()->text, "1020");

  ASSERT_TRUE(game.Press("Shop_Btn"));
  ASSERT_TRUE(game.Press("Buy:6"));
  ASSERT_TRUE(game.Press("Select_Char:6"));
  EXPECT_EQ(game.Int(keys::kCharacterIndex), 6);
  EXPECT_EQ(game.Int(keys::kTotalCash), 20);
  ASSERT_TRUE(game.Press("Play_Btn_car"));
  game.Seconds(2.1f);
  ASSERT_TRUE(game.Press("SelectLevels:1"));
  game.Seconds(2.1f);
  ASSERT_EQ(game.Scene(), "1");
  const auto* body = PlayerManager::instance->GetComponentInChildren<SkinnedRenderer>();
  EXPECT_EQ(body->figure.accessories.size(), FigureLookOf(Characters()[6]).accessories.size());
  EXPECT_EQ(body->figure.build.girth, Characters()[6].build.girth);
  EXPECT_EQ(game.Errors(), 0);
}

}  // namespace
}  // namespace thumparo
