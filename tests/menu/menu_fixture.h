// A menu built in code for the menu components' tests: MenuManager with plain objects for its
// panels (all hidden at start, as the scene has them), a click source and a music source with short
// clips, and, in the scene "menu", the advert pair with nothing ever ready, so every interstitial
// the menu asks for is seen and none covers the screen. The scene "bare" has no advert facade.
#pragma once

#include <string>
#include <vector>

#include "ads/advert_scene.h"
#include "menu/menu_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace thumparo::testing {

inline AudioClipPtr MenuClip(const std::string& name, double seconds) {
  return AudioClip::FromFloat(
      name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.2f));
}

inline constexpr double kClickSeconds = 0.1;

inline const std::vector<Ref<SceneObject> MenuManager::*>& MenuPanels() {
  static const std::vector<Ref<SceneObject> MenuManager::*> panels{
      &MenuManager::MainMenu_Pannel,  &MenuManager::Sett_panel,  &MenuManager::Lvl_Select_Pannel,
      &MenuManager::Car_Selec_Pannel, &MenuManager::Loading_pnl, &MenuManager::Loading_pnl2,
      &MenuManager::Exit_Pan,         &MenuManager::Mode_Pan,    &MenuManager::Shop_Pan,
      &MenuManager::Privacy_Pan};
  return panels;
}

inline const char* const kPanelNames[] = {
    "MainMenu_Pannel", "Sett_panel", "Lvl_Select_Pannel", "Car_Selec_Pannel", "Loading_pnl",
    "Loading_pnl2",    "Exit_Pan",   "Mode_Pan",          "Shop_Pan",         "Privacy_Pan"};

inline void BuildTestMenu(Engine& engine, bool withAdverts) {
  Engine::BuildScope scope(engine);
  if (withAdverts) BuildAdvertPair(engine);
  SceneObject& object = engine.CreateObject("MenuManager");
  auto& menu = object.AddComponent<MenuManager>();
  for (size_t i = 0; i < MenuPanels().size(); ++i) {
    SceneObject& panel = engine.CreateObject(kPanelNames[i]);
    panel.SetActive(false);
    menu.*MenuPanels()[i] = panel;
  }
  auto& click = engine.CreateObject("Click").AddComponent<AudioSource>();
  click.clip = MenuClip("click", kClickSeconds);
  menu.sound_A_Source = click;
  auto& music = engine.CreateObject("Music").AddComponent<AudioSource>();
  music.clip = MenuClip("tune", 3.0);
  music.loop = true;
  music.playOnAwake = true;
  menu.Music_A_Source = music;
}

class MenuFixture {
 public:
  explicit MenuFixture(const std::string& prefsPath = "") : engine(Options(prefsPath)) {}

  static EngineOptions Options(const std::string& prefsPath) {
    EngineOptions options = AdvertScene::Options();
    options.prefsPath = prefsPath;
    options.settings.links = {"https://store.example/game", "https://store.example/developer",
                              "https://developer.example/", "https://social.example/developer",
                              "https://developer.example/privacy"};
    options.scenes = {{"menu", [](Engine& e) { BuildTestMenu(e, true); }},
                      {"bare", [](Engine& e) { BuildTestMenu(e, false); }}};
    return options;
  }

  // Loads the scene and runs its first frame.
  void Start(const std::string& scene = "menu") {
    engine.LoadSceneNow(scene);
    if (AdsShow::instance)
      AdsShow::instance->onAdvertTried.Subscribe([this](const AdvertTry& t) {
        if (t.network == AdNetwork::Primary && t.format == AdFormat::Interstitial) ++interstitials;
      });
    Frames(1);
  }
  void Frames(int count) { StepFrames(engine, count); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  MenuManager& Menu() { return *MenuManager::instance; }
  bool Shown(Ref<SceneObject> MenuManager::*panel) { return (Menu().*panel)->ActiveSelf(); }
  // The panels shown, by name.
  std::vector<std::string> ShownPanels() {
    std::vector<std::string> shown;
    for (size_t i = 0; i < MenuPanels().size(); ++i)
      if (Shown(MenuPanels()[i])) shown.push_back(kPanelNames[i]);
    return shown;
  }
  int Clicks() {
    int clicks = 0;
    for (const PlayRecord& play : engine.GetAudio().Plays()) clicks += play.clip == "click";
    return clicks;
  }
  int Prefs(const char* key) { return engine.GetPrefs().GetInt(key, -1); }

  Engine engine;
  int interstitials = 0;  // primary-network interstitials asked for
};

}  // namespace thumparo::testing
