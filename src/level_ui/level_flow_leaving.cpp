// The level flow's ways out of a level (next, retry, menu), the rate dialog and the links.
#include "ads/ads_show.h"
#include "foundation/pref_keys.h"
#include "level_ui/level_flow.h"
#include "level_ui/ui_manager.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

constexpr const char* kLastLevelScene = "59";
constexpr const char* kLevelAfterLast = "4";
constexpr const char* kMenuScene = "MenuManger";
constexpr int kLastLevelBonus = 50;
constexpr int kMenuEvery = 5;
constexpr int kRated = 40;
constexpr float kLeaveSeconds = 3;
constexpr float kRetrySeconds = 2;

}  // namespace

void Game_Manager_ZOR::Next_Level_btn() {
  Click();
  PreferencesStore& prefs = GetPrefs();
  if (GetEngine().ActiveSceneName() == kLastLevelScene) {
    Add(prefs, keys::kTotalCash, kLastLevelBonus);
    Loading_GamePlay_dilogue->SetActive(true);
    leavingToLevel = kLevelAfterLast;
    Leave(Next_Wait2());
    return;
  }
  Add(prefs, keys::kRateUs, 1);
  const int advances = Add(prefs, keys::kLevelsCheckingMenu, 1);
  if (advances < kMenuEvery) {
    Loading_GamePlay_dilogue->SetActive(true);
    Engine& engine = GetEngine();
    const int next = engine.ActiveSceneIndex() + 1;
    if (next < engine.SceneCount()) leavingToLevel = engine.Scenes()[next].name;
    Leave(Next_Wait());
    GetLog().Info("LevelsChecking_Menu_WUX = " + std::to_string(advances));
  } else {
    Leave(Menu_Wait());
    Loading_GamePlay_dilogue->SetActive(true);
    Write(prefs, keys::kLevelsCheckingMenu, 0);
  }
  const int level = Add(prefs, keys::kLevelNumberSelected, 1);
  // A level button passes its own number, so the level advanced to is new exactly when it is
  // the first one still locked: "Level Completed", one more than the levels unlocked, equals it.
  if (const int completed = Read(prefs, keys::kLevelCompleted); completed == level) {
    GetLog().Info("Level Completed == " + std::to_string(Add(prefs, keys::kLevelCompleted, 1)));
  }
}

void Game_Manager_ZOR::Retry_btn() {
  Click();
  SetTimeScale(1);
  Loading_GamePlay_dilogue->SetActive(true);
  Leave(Retry_Wait());
}

void Game_Manager_ZOR::Retry_gameplay_btn() {
  AdsShow::instance->showAd(adLocation::primaryinterstatialAds);
  Click();
  SetTimeScale(1);
  GamePlay_dilogue->SetActive(false);
  Loading_GamePlay_dilogue->SetActive(true);
  Leave(Retry_Wait());
}

void Game_Manager_ZOR::Back_MainMenu_Btn() {
  AdsShow::instance->showAd(adLocation::secondaryRewardedVideos);
  Click();
  SetTimeScale(1);
  Loading_GamePlay_dilogue->SetActive(true);
  Leave(Menu_Wait());
}

void Game_Manager_ZOR::Leave(Sequence wait) {
  leaving = true;
  StartSequence(std::move(wait));
}

Sequence Game_Manager_ZOR::Next_Wait() {
  co_await WaitSeconds{kLeaveSeconds};
  Engine& engine = GetEngine();
  const int next = engine.ActiveSceneIndex() + 1;
  // Past the end of the scene list (a level played from its own file, a short list) the player
  // goes on where the level-complete panel saved the game, never stuck behind the overlay.
  if (next < engine.SceneCount())
    engine.LoadScene(next);
  else
    engine.LoadScene(Read(GetPrefs(), keys::kSavedScene));
}

Sequence Game_Manager_ZOR::Next_Wait2() {
  co_await WaitSeconds{kLeaveSeconds};
  GetEngine().LoadScene(kLevelAfterLast);
}

Sequence Game_Manager_ZOR::Menu_Wait() {
  co_await WaitSeconds{kLeaveSeconds};
  GetEngine().LoadSceneAsync(kMenuScene);
}

Sequence Game_Manager_ZOR::Retry_Wait() {
  co_await WaitSeconds{kRetrySeconds};
  GetEngine().LoadScene(GetEngine().ActiveSceneIndex());
}

void Game_Manager_ZOR::CloseRateDialog(int counter) {
  Rate_Us_dilogue->SetActive(false);
  Write(GetPrefs(), keys::kRateUs, counter);
  UIManager::instance->ingameObj->SetActive(true);
}

void Game_Manager_ZOR::RateusButton() {
  SetTimeScale(1);
  Click();
  OpenLink(GetEngine().GetSettings().links.storePage);
  CloseRateDialog(kRated);
}

void Game_Manager_ZOR::Thanks_Button() {
  SetTimeScale(1);
  Click();
  CloseRateDialog(kRated);
}

void Game_Manager_ZOR::Later_Button() {
  SetTimeScale(1);
  Click();
  CloseRateDialog(0);
}

void Game_Manager_ZOR::OpenLink(const std::string& url) {
  GetEngine().GetPlatform().OpenUrl(url);
}

void Game_Manager_ZOR::RateUs_Button_Simple() {
  Click();
  OpenLink(GetEngine().GetSettings().links.storePage);
}

void Game_Manager_ZOR::MOreGames_Button() {
  Click();
  OpenLink(GetEngine().GetSettings().links.developerPage);
}

void Game_Manager_ZOR::pp_Btn_btn() {
  Click();
  OpenLink(GetEngine().GetSettings().links.website);
}

}  // namespace thumparo
