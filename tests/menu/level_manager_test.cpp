// The level selection: seeding, the lock overlays and choosing a level.
#include "menu/level_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/advert_scene.h"
#include "platform/prefs/preferences_store.h"

namespace thumparo::testing {
namespace {

using ::testing::ElementsAre;

// The number of lock overlays and also of level scenes in the test menu. LevelSelection builds
// that menu with an advert pair and a hidden level panel, and each level scene does nothing but
// add its name to a list when it loads. Showing the panel seeds the counters and hides the
// overlays of unlocked levels. Choosing a level stores its number, tries an advert and loads the
// scene after a wait, which the tests follow through the list of loads.
constexpr int kOverlays = 6;

// The menu at index 0 with the level panel (hidden until shown), then "Start" and the levels
// "1" to "6" at build indices 2 to 7, each counting its loads.
class LevelSelection {
 public:
  // The scene builders keep a reference to loads, so loads has to exist before the engine and
  // outlive it. The order of the members below gives both.
  LevelSelection() : engine(Options(loads)) {}

  // The list starts with the menu at 0 and "Start" at 1, so level n sits at build index n + 1. The
  // scenes must stay in this order for the index check to hold.
  static EngineOptions Options(std::vector<std::string>& loads) {
    EngineOptions options = AdvertScene::Options();
    options.scenes = {{"menu", [](Engine& e) {
                         Engine::BuildScope scope(e);
                         BuildAdvertPair(e);
                         SceneObject& panel = e.CreateObject("Lvl_Select_Pannel");
                         panel.SetActive(false);
                         auto& selection = panel.AddComponent<LevelManager>();
                         for (int i = 0; i < kOverlays; ++i)
                           selection.Unlock_Levels.push_back(e.CreateObject(
                               "Unlock_Levels:" + std::to_string(i), &panel.GetTransform()));
                         SceneObject& loading = e.CreateObject("Loadings", &panel.GetTransform());
                         loading.SetActive(false);
                         selection.Loadings = loading;
                       }}};
    options.scenes.push_back({"Start", [](Engine&) {}});
    for (int level = 1; level <= kOverlays; ++level) {
      const std::string name = std::to_string(level);
      options.scenes.push_back({name, [&loads, name](Engine&) { loads.push_back(name); }});
    }
    return options;
  }

  // Loads the menu and shows the panel, as the menu does.
  void Open() {
    engine.LoadSceneNow("menu");
    // Subscribing has to follow the load, which creates the advert object, and come before the
    // test chooses a level, or its interstitial would be missed.
    AdsShow::instance->onAdvertTried.Subscribe([this](const AdvertTry& t) {
      if (t.network == AdNetwork::Primary && t.format == AdFormat::Interstitial) ++interstitials;
    });
    StepFrames(engine, 1);
    // The panel is built inactive, so it is found by name among all objects before it can be
    // shown.
    for (SceneObject* object : engine.AllObjects())
      if (object->Name() == "Lvl_Select_Pannel") panel = *object;
    panel->SetActive(true);
    StepFrames(engine, 1);
  }
  LevelManager& Selection() { return *LevelManager::instance; }
  // Gives the zero-based indices of the hidden overlays, where index 0 belongs to level 1.
  std::vector<int> Unlocked() {
    std::vector<int> hidden;
    for (int i = 0; i < kOverlays; ++i)
      if (!Selection().Unlock_Levels[static_cast<size_t>(i)]->ActiveSelf()) hidden.push_back(i);
    return hidden;
  }
  // Steps 60 frames for a second. The added half rounds to the nearest frame, so a product just
  // under 117 for 1.95 seconds does not lose a frame.
  void Seconds(double seconds) { StepFrames(engine, static_cast<int>(seconds * 60 + 0.5)); }
  int Pref(const char* key) { return engine.GetPrefs().GetInt(key, -1); }

  std::vector<std::string> loads;
  Engine engine;
  Ref<SceneObject> panel;
  int interstitials = 0;
};

struct OverlayCase {
  const char* name;
  int completed;  // -1: never written
  std::vector<int> hidden;
};

class LevelOverlayTest : public ::testing::TestWithParam<OverlayCase> {};

// A counter of n hides the first n - 1 overlays: 5 hides indices 0 to 3. On first use the counter
// is seeded with 2, which hides index 0 alone. A counter of 20 asks for more overlays than there
// are, and the six that exist are hidden.
TEST_P(LevelOverlayTest, HidesTheOverlaysOfTheUnlockedLevels) {
  const OverlayCase& c = GetParam();
  LevelSelection levels;
  if (c.completed >= 0) levels.engine.GetPrefs().SetInt("Level Completed", c.completed);
  levels.Open();
  EXPECT_EQ(levels.Unlocked(), c.hidden);
}

INSTANTIATE_TEST_SUITE_P(Counters, LevelOverlayTest,
                         ::testing::Values(OverlayCase{"FirstUse", -1, {0}},
                                           OverlayCase{"FiveCompleted", 5, {0, 1, 2, 3}},
                                           OverlayCase{
                                               "BeyondTheOverlays", 20, {0, 1, 2, 3, 4, 5}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelManagerTest, FirstUseSeedsBothCountersAndLogsThem) {
  LevelSelection levels;
  levels.Open();
  EXPECT_EQ(levels.Pref("Level Number"), 1);
  EXPECT_EQ(levels.Pref("Level Completed"), 2);
  std::vector<std::string> lines;
  for (const LogLine& line : levels.engine.GetLog().Lines())
    if (line.text.rfind("Level ", 0) == 0) lines.emplace_back(line.text);
  EXPECT_THAT(lines, ElementsAre("Level Completed == 2", "Level Number == 1"));
}

TEST(LevelManagerTest, ShowingThePanelAgainUnlocksWhatWasUnlockedMeanwhile) {
  LevelSelection levels;
  levels.Open();
  levels.panel->SetActive(false);
  levels.engine.GetPrefs().SetInt("Level Completed", 4);
  // No frame is stepped after this, so the overlays must be updated while the panel is being
  // shown. A counter of 4 opens the first three.
  levels.panel->SetActive(true);
  EXPECT_EQ(levels.Unlocked(), (std::vector<int>{0, 1, 2}));
}

TEST(LevelManagerTest, ChoosingLevelThreeLoadsBuildIndexFourAfterTwoSeconds) {
  LevelSelection levels;
  levels.Open();
  levels.Selection().SelectLevels(3);
  EXPECT_EQ(levels.interstitials, 1);
  EXPECT_EQ(levels.Pref("Level Number"), 3);
  EXPECT_TRUE(levels.Selection().Loadings->ActiveSelf());
  // With game time stopped, only a wait measured in real time can still end, so the load below
  // also proves which clock is used.
  levels.engine.GetTime().timeScale = 0;  // real time, not game time
  levels.Seconds(1.95);
  EXPECT_TRUE(levels.loads.empty());
  levels.Seconds(0.1);
  EXPECT_THAT(levels.loads, ElementsAre("3"));
  // Level 3 is at index 4 because the menu and "Start" come before the levels.
  EXPECT_EQ(levels.engine.ActiveSceneIndex(), 4);
}

// Each wait loads what "Level Number" holds when it ends: the last choice, twice.
TEST(LevelManagerTest, TwoQuickTapsLoadTheLastChoiceTwice) {
  LevelSelection levels;
  levels.Open();
  levels.Selection().SelectLevels(3);
  levels.Seconds(1);
  levels.Selection().SelectLevels(5);
  // The first wait ends 2 seconds after the first tap and this stops at 2.1. By then the second
  // tap has stored 5, so the first wait loads "5" and "3" is never loaded. The second wait began
  // at 1 second and ends at 3, inside the last step.
  levels.Seconds(1.1);
  EXPECT_THAT(levels.loads, ElementsAre("5"));
  levels.Seconds(1);
  EXPECT_THAT(levels.loads, ElementsAre("5", "5")) << "the wait outlives the menu";
}

}  // namespace
}  // namespace thumparo::testing
