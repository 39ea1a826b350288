/*
 * Level buttons reach this code by the operation name "SelectLevels". The chosen number travels to
 * the loading task through the stored "Level Number", not as an argument. The other counter
 * decides which overlays to hide each time the panel is enabled.
 */
#include "menu/level_manager.h"

#include "ads/ads_show.h"
#include "foundation/pref_keys.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

constexpr int kFirstLevel = 1;
constexpr int kOneLevelUnlocked = 2;
constexpr int kLoadingMs = 2000;

// Loads the level stored under "Level Number" once the loading panel has had its time.
AsyncTask LoadChosenLevel() {
  co_await WaitRealMs{kLoadingMs};
  // The component may be gone after the wait, so the task looks the engine up afresh and ends
  // quietly if there is none.
  Engine* engine = Engine::Current();
  if (!engine) co_return;
  // Read after the wait: level 3 tapped, then level 5 a second later, loads index 6 both times.
  engine->LoadScene(Read(engine->GetPrefs(), keys::kLevelNumberSelected) + 1);
}

}  // namespace

void LevelManager::DeclareOperations(Operations<LevelManager>& ops) {
  ops.Add("SelectLevels", &LevelManager::SelectLevels);
}

void LevelManager::OnCreate() {
  instance = this;
  PreferencesStore& prefs = GetPrefs();
  // Only a reading of 0 is seeded, so stored progress survives later visits.
  if (Read(prefs, keys::kLevelNumberSelected) == 0)
    Write(prefs, keys::kLevelNumberSelected, kFirstLevel);
  if (Read(prefs, keys::kLevelCompleted) == 0)
    Write(prefs, keys::kLevelCompleted, kOneLevelUnlocked);
}

void LevelManager::OnEnable() {
  for (size_t i = 0; i < Unlock_Levels.size(); ++i) {
    // A stored 4 hides overlays 0, 1 and 2.
    if (static_cast<int>(i) >= Read(GetPrefs(), keys::kLevelCompleted) - 1) break;
    Unlock_Levels[i]->SetActive(false);
  }
}

void LevelManager::OnFirstFrame() {
  if (AdsShow* ads = AdsShow::instance.Get()) ads->InitializeAds();
  GetLog().Info("Level Completed == " + std::to_string(Read(GetPrefs(), keys::kLevelCompleted)));
  GetLog().Info("Level Number == " + std::to_string(Read(GetPrefs(), keys::kLevelNumberSelected)));
}

void LevelManager::SelectLevels(int level_Value) {
  if (AdsShow* ads = AdsShow::instance.Get()) ads->showAd(adLocation::primaryinterstatialAds);
  Write(GetPrefs(), keys::kLevelNumberSelected, level_Value);
  Loadings->SetActive(true);
  LoadChosenLevel();
}

}  // namespace thumparo
