// The start screen: the stored sound and haptic states, the figure's colour cycle, the title's
// transition, play and the saved scene.
#include "menu/main_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/game_essentials.h"
#include "foundation/saved_data.h"
#include "foundation/scene_loader.h"
#include "foundation/sound_haptic_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/render/ui_transition_effect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/recorder.h"

namespace thumparo::testing {
namespace {

using ::testing::ElementsAre;

// Used by both scene builders, so the start scene and the level scenes each come with the saved
// data, scene loader and sound manager. The references are wired by hand here; StartScreen::Muted
// later reads the effects source through the manager.
void BuildEssentials(Engine& engine) {
  SceneObject& holder = engine.CreateObject("GameEssentials");
  auto& essentials = holder.AddComponent<GameEssentials>();
  essentials.sd =
      engine.CreateObject("SavedData", &holder.GetTransform()).AddComponent<SavedData>();
  essentials.SL =
      engine.CreateObject("SceneLoader", &holder.GetTransform()).AddComponent<SceneLoader>();
  SceneObject& sound = engine.CreateObject("SoundHapticManager", &holder.GetTransform());
  auto& manager = sound.AddComponent<SoundHapticManager>();
  manager.audioSource =
      engine.CreateObject("Effects", &sound.GetTransform()).AddComponent<AudioSource>();
  manager.bgAS = engine.CreateObject("BgMusic", &sound.GetTransform()).AddComponent<AudioSource>();
  essentials.SHM = manager;
}

Image& Picture(Engine& engine, const char* name) {
  SceneObject& object = engine.CreateObject(name);
  object.AddComponent<UiRect>();
  return object.AddComponent<Image>();
}

// The build scope lives until the function returns, so it covers every reference assigned below.
// The menu's transitionEffect is not among them, yet the title test reads it after the start: the
// menu has to find it by itself from the title.
void BuildStart(Engine& engine) {
  Engine::BuildScope scope(engine);
  BuildEssentials(engine);
  auto& start = engine.CreateObject("MainMenu").AddComponent<MainMenu>();
  start.soundImg = Picture(engine, "soundImg");
  start.soundImgOff = Picture(engine, "soundImgOff");
  start.hapticImg = Picture(engine, "hapticImg");
  start.hapticImgOff = Picture(engine, "hapticImgOff");
  start.human = Picture(engine, "human");
  SceneObject& title = engine.CreateObject("title");
  start.title = title.AddComponent<Text>();
  title.AddComponent<UiTransitionEffect>().effectFactor = 0;
}

// Stands in for a level that Play can load. Both "1" and "7" use it, so the play test tells them
// apart by the active scene's name and not by their content.
void BuildLevel(Engine& engine) {
  Engine::BuildScope scope(engine);
  BuildEssentials(engine);
}

class StartScreen {
 public:
  StartScreen() : engine(Options()) {}
  // Static because it runs in the constructor's initialiser, before the engine exists. The two
  // links differ so that opening the wrong one shows up in the privacy policy test.
  static EngineOptions Options() {
    EngineOptions options;
    options.scenes = {{"Start", BuildStart}, {"1", BuildLevel}, {"7", BuildLevel}};
    options.settings.links.website = "https://developer.example/";
    options.settings.links.privacyPolicy = "https://developer.example/privacy";
    return options;
  }
  // Preferences a test wants the menu to see must be written before this call, since the menu
  // takes them up while starting. The one frame run here counts towards later timings: 59 more
  // frames make a full second.
  void Start() {
    engine.LoadSceneNow("Start");
    StepFrames(engine, 1);
  }
  // Looks the menu up anew on each call. The tests call it only while "Start" is the active scene;
  // once Play has loaded another, they ask the engine instead.
  MainMenu& Screen() { return *MainMenu::instance; }
  bool Shown(Ref<Image> MainMenu::*icon) { return (Screen().*icon)->Object().ActiveSelf(); }
  bool Muted() { return SoundHapticManager::instance->audioSource->mute; }
  std::string Stored(const char* key) { return engine.GetPrefs().GetString(key, "(none)"); }

  Engine engine;
};

// Each tween's target, as the figure reaches it: the colour when the next tween begins.
TEST(MainMenuTest, TheFigureGoesToRedOnceThenRoundTheOtherFiveColours) {
  StartScreen start;
  start.Start();
  MainMenu& screen = start.Screen();
  std::vector<Color> reached;
  // The target is the colour index the running tween heads for. The limit of 450 frames leaves
  // room for seven tweens of 60 frames plus half a second, so a cycle that stalls ends the loop
  // and fails on the list below instead of hanging.
  for (int frame = 0, target = screen.count; frame < 7 * 60 + 30 && reached.size() < 7; ++frame) {
    StepFrames(start.engine, 1);
    if (screen.count == target) continue;
    reached.push_back(screen.human->color);
    // By now count already names the next colour, so the colour just reached is looked up with the
    // index remembered from before the change. Reading count here would compare the figure with
    // the colour it is only setting out for.
    EXPECT_EQ(screen.human->color, screen.allcolors[static_cast<size_t>(target)]);
    target = screen.count;
  }
  // Seven entries are needed to see the cycle close: the six colours once, then black again. Had
  // the index wrapped to the start of the list, the last entry would be red.
  const Color red(1, 0, 0, 1), black(0, 0, 0, 1), blue(0, 0, 1, 1),
      yellow(1, 235.0f / 255.0f, 4.0f / 255.0f, 1), magenta(1, 0, 1, 1), green(0, 1, 0, 1);
  EXPECT_THAT(reached, ElementsAre(red, black, blue, yellow, magenta, green, black));
}

TEST(MainMenuTest, TheTitleAppearsOverTwoSecondsAndStopsJustShortOfFull) {
  StartScreen start;
  start.Start();
  const UiTransitionEffect& effect = *start.Screen().transitionEffect;
  // Together with the frame run by Start this makes 60 frames, one second of two, hence a factor
  // near 0.5. The 120 frames that follow take it to three seconds, well past the end, so the last
  // two checks see the resting value.
  StepFrames(start.engine, 59);
  EXPECT_NEAR(effect.effectFactor, 0.5f, 0.01f);
  StepFrames(start.engine, 120);
  EXPECT_LT(effect.effectFactor, 1.0f);
  EXPECT_GT(effect.effectFactor, 0.98f);
}

struct SoundStateCase {
  const char* name;
  const char* stored;  // null: never written
  bool offIconShown;
  bool muted;
  const char* afterToggle;
};

class MainMenuSoundTest : public ::testing::TestWithParam<SoundStateCase> {};

// The stored text goes in before the start, and a null leaves the key unwritten, which is a
// different case from an empty text. After one toggle the icon and the mute must both be the
// reverse of what they were, and the stored text must agree with them.
TEST_P(MainMenuSoundTest, OnlyExactlyOnCountsAsOnAndTheToggleFlipsIt) {
  const SoundStateCase& c = GetParam();
  StartScreen start;
  if (c.stored) start.engine.GetPrefs().SetString("SoundState", c.stored);
  start.Start();
  EXPECT_EQ(start.Shown(&MainMenu::soundImgOff), c.offIconShown);
  EXPECT_EQ(start.Muted(), c.muted);
  start.Screen().AudioFunction();
  EXPECT_EQ(start.Stored("SoundState"), c.afterToggle);
  EXPECT_EQ(start.Shown(&MainMenu::soundImgOff), !c.offIconShown);
  EXPECT_EQ(start.Muted(), !c.muted);
}

// A missing key counts as on, but a key that is present has to match "On" to the letter. So "on"
// starts muted, and its toggle writes "On".
INSTANTIATE_TEST_SUITE_P(States, MainMenuSoundTest,
                         ::testing::Values(SoundStateCase{"NeverWritten", nullptr, false, false,
                                                          "Off"},
                                           SoundStateCase{"On", "On", false, false, "Off"},
                                           SoundStateCase{"Off", "Off", true, true, "On"},
                                           SoundStateCase{"LowerCaseOn", "on", true, true, "On"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The lower-case "on" is read as off, as with the sound. Two toggles then go through both
// directions, and the effects source must still be unmuted at the end because no sound state was
// ever stored.
TEST(MainMenuTest, TheHapticIconShowsExactlyWhenHapticsAreOffAndTouchesNoSound) {
  StartScreen start;
  start.engine.GetPrefs().SetString("HapticState", "on");
  start.Start();
  EXPECT_TRUE(start.Shown(&MainMenu::hapticImgOff));
  start.Screen().HapticFunction();
  EXPECT_FALSE(start.Shown(&MainMenu::hapticImgOff));
  EXPECT_EQ(start.Stored("HapticState"), "On");
  start.Screen().HapticFunction();
  EXPECT_TRUE(start.Shown(&MainMenu::hapticImgOff));
  EXPECT_EQ(start.Stored("HapticState"), "Off");
  EXPECT_FALSE(start.Muted());
}

struct SavedSceneCase {
  const char* name;
  const char* saved;  // null: never written
  const char* loaded;
};

class MainMenuPlayTest : public ::testing::TestWithParam<SavedSceneCase> {};

TEST_P(MainMenuPlayTest, PlayLeapsTheFigureAndLoadsTheSavedSceneAfterItsPause) {
  const SavedSceneCase& c = GetParam();
  StartScreen start;
  if (c.saved) start.engine.GetPrefs().SetString("SavedScene", c.saved);
  start.Start();
  start.Screen().Play();
  // Fifteen frames are 0.25 s, just short of the pause, and the two more below make about 0.283 s,
  // just past it. The leap has to be checked in between, while the figure's scene is still the
  // active one.
  StepFrames(start.engine, 15);
  ASSERT_EQ(start.engine.ActiveSceneName(), "Start") << "the load waits 0.27 s";
  EXPECT_FLOAT_EQ(start.Screen().human->GetComponent<UiRect>()->AnchoredPosition().y, 750);
  EXPECT_EQ(start.Screen().human->GetTransform().LocalScale(), Vec3(100));
  StepFrames(start.engine, 2);
  EXPECT_EQ(start.engine.ActiveSceneName(), c.loaded);
  EXPECT_EQ(start.engine.GetLog().Lines().back().text, c.loaded);
}

// With nothing saved, Play falls back to "1". The saved "7" differs from that fallback, so the
// second case passes only if the stored name is really used.
INSTANTIATE_TEST_SUITE_P(Scenes, MainMenuPlayTest,
                         ::testing::Values(SavedSceneCase{"NeverWritten", nullptr, "1"},
                                           SavedSceneCase{"Saved", "7", "7"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MainMenuTest, ThePrivacyPolicyLinkOpensThePolicyNotTheWebsite) {
  StartScreen start;
  start.Start();
  start.Screen().PrivacyPolicy();
  EXPECT_THAT(start.engine.GetPlatform().OpenedUrls(),
              ElementsAre("https://developer.example/privacy"));
}

}  // namespace
}  // namespace thumparo::testing
