// The game's level flow on a scene list built in code: the menu scene "MenuManger" and the start
// screen (only the essentials holder and the advert objects, or with realMenus the game's own
// menu scenes), then short level scenes named as the test wants ("1", "2", "59", …) that nothing
// on the track ends, so the test decides how each level ends. Adverts load in 0.1 s and run 0.2 s;
// a journal records every advert the facade tried. Buttons are pressed by their object's name, as a
// player's tap would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_show.h"
#include "content/advert_objects.h"
#include "content/assets.h"
#include "content/essentials_holder.h"
#include "content/game_scenes.h"
#include "content/menu/menu_scene.h"
#include "foundation/pref_keys.h"
#include "level_ui/level_flow.h"
#include "level_ui/ui_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/ui_system.h"
#include "support/plain_level.h"

namespace thumparo::testing {

inline LevelData QuietLevel() {
  return PlainLevel("quiet.json", {{0, 900, StopPointPiece{}}, {0, 910, FinishPiece{}}});
}

inline void BuildFirstScene(Engine& engine) {
  Engine::BuildScope scope(engine);
  BuildEssentialsHolder(engine);
  BuildAdvertObjects(engine);
}

class FlowGame {
 public:
  // `prefsPath` empty keeps the preferences in memory.
  explicit FlowGame(const std::vector<std::string>& levels = {"1", "2", "3"},
                    bool realMenus = false, const std::string& prefsPath = "")
      : engine(Options(levels, realMenus, prefsPath)) {}

  static EngineOptions Options(const std::vector<std::string>& levels, bool realMenus,
                               const std::string& prefsPath = "") {
    EngineOptions options;
    options.prefsPath = prefsPath;
    options.settings = LoadSettings(SourceAssetsDir() / "settings.json");
    options.settings.adSimulation = {0.1, 1.0, 0.2, 0.1};
    if (realMenus)
      options.scenes = {{"MenuManger", BuildMenuScene}, {"Start", BuildStartScene}};
    else
      options.scenes = {{"MenuManger", BuildFirstScene}, {"Start", BuildFirstScene}};
    for (const std::string& name : levels) options.scenes.push_back(LevelScene(name, QuietLevel()));
    return options;
  }

  // Loads a scene: every object is created, no set-up has run yet.
  void Load(const std::string& scene) { ASSERT_TRUE(engine.LoadSceneNow(scene)); }
  // Loads a scene and runs its set-ups, with adverts loaded.
  void Start(const std::string& scene) {
    Load(scene);
    Seconds(0.2f);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.Step(1.0 / 60.0);
      Watch();
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Waits, in real time, until no full-screen advert covers the game.
  void AdvertsGone() {
    for (int i = 0; i < 120 && engine.GetAds().OverlayShown(); ++i) Frames(1);
  }

  // A tap on the button of that name; false when there is none to tap.
  bool Press(const std::string& button) {
    AdvertsGone();
    return engine.GetUi().ClickObject(button);
  }
  bool Shown(const std::string& name) const {
    const SceneObject* object = engine.FindObject(name);
    return object && object->ActiveInHierarchy();
  }
  const std::string& Scene() const { return engine.ActiveSceneName(); }
  int Errors() {
    int errors = 0;
    for (const LogLine& line : engine.GetLog().Lines()) errors += line.level == LogLevel::Error;
    return errors;
  }

  int Int(const IntKey& key) { return Read(engine.GetPrefs(), key); }
  void Set(const IntKey& key, int value) { Write(engine.GetPrefs(), key, value); }

  Game_Manager_ZOR& Flow() { return *Game_Manager_ZOR::instance; }
  UIManager& Panels() { return *UIManager::instance; }

  // Every advert the facade tried: "primary interstitial shown", "… not ready".
  std::vector<std::string> tries;
  Engine engine;

 private:
  void Watch() {
    if (!AdsShow::instance || watched_ == AdsShow::instance) return;
    watched_ = AdsShow::instance;
    watched_->onAdvertTried.Subscribe([this](const AdvertTry& t) {
      tries.push_back(std::string(t.network == AdNetwork::Primary ? "primary" : "secondary") +
                      (t.format == AdFormat::RewardedVideo ? " rewarded video" : " interstitial") +
                      (t.ready ? " shown" : " not ready"));
    });
  }

  Ref<AdsShow> watched_;
};

}  // namespace thumparo::testing
