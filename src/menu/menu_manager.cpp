/*
 * Runs the menu as a set of panels that button operations show and hide, some with a click or an
 * interstitial. Before the first frame it starts the adverts, applies the stored mute settings and
 * opens either the privacy panel or the loading panel; accepting the first leads to the second. No
 * field records the current panel: the objects' active flags are the only state, so an operation
 * must itself hide what it leaves. Delayed swaps run as free tasks with their own references,
 * while the wait_ sequences work on the component's members.
 */
#include "menu/menu_manager.h"

#include <algorithm>

#include "ads/ads_show.h"
#include "foundation/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/bridge/platform_services.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

constexpr int kLoadingMs = 4000;
constexpr int kCharacterLoadingMs = 2000;
constexpr int kAccepted = 10;
constexpr int kSettingOn = 2;
constexpr int kSettingOff = 1;
constexpr float kUnusedWaitSeconds = 2;
constexpr double kLongestQuitDelay = 1.0;

// After `milliseconds` of real time, hides one panel and shows another, if they still exist.
AsyncTask SwapPanelsAfter(int milliseconds, Ref<SceneObject> hide, Ref<SceneObject> show) {
  // The references are taken by value, so the task keeps its own copies across the wait and does
  // not need the MenuManager afterwards.
  co_await WaitRealMs{milliseconds};
  if (hide) hide->SetActive(false);
  if (show) show->SetActive(true);
}

// Closes the game once the click has had its time.
AsyncTask QuitAfter(int milliseconds) {
  co_await WaitRealMs{milliseconds};
  // The engine is looked up after the wait, not before, because it may be gone by then.
  if (Engine* engine = Engine::Current()) engine->GetPlatform().RequestQuit();
}

}  // namespace

void MenuManager::DeclareOperations(Operations<MenuManager>& ops) {
  ops.Add("Play_Btn", &MenuManager::Play_Btn);
  ops.Add("Mode_Levels", &MenuManager::Mode_Levels);
  ops.Add("Shop_Btn", &MenuManager::Shop_Btn);
  ops.Add("Setting_Btn", &MenuManager::Setting_Btn);
  ops.Add("Play_Btn_car", &MenuManager::Play_Btn_car);
  ops.Add("ExitButton", &MenuManager::ExitButton);
  ops.Add("ExitYes_Btn", &MenuManager::ExitYes_Btn);
  ops.Add("ExitNO_Btn", &MenuManager::ExitNO_Btn);
  ops.Add("pp_Btn", &MenuManager::pp_Btn);
  ops.Add("RateUs_Btn", &MenuManager::RateUs_Btn);
  ops.Add("MOreGames_Btn", &MenuManager::MOreGames_Btn);
  ops.Add("True_Back", &MenuManager::True_Back);
  ops.Add("True_Back_Ads", &MenuManager::True_Back_Ads);
  ops.Add("False_Back", &MenuManager::False_Back);
  ops.Add("BackLevel_Mode", &MenuManager::BackLevel_Mode);
  ops.Add("BackMode_Menu", &MenuManager::BackMode_Menu);
  ops.Add("BackShop_Menu", &MenuManager::BackShop_Menu);
  ops.Add("Sound_On", &MenuManager::Sound_On);
  ops.Add("Sound_OFF", &MenuManager::Sound_OFF);
  ops.Add("Music_On", &MenuManager::Music_On);
  ops.Add("Music_OFF", &MenuManager::Music_OFF);
  ops.Add("Accept_Privacy", &MenuManager::Accept_Privacy);
  ops.AddSequence("wait_Menu_MODE", &MenuManager::wait_Menu_MODE);
  ops.AddSequence("wait_Menu_Shop", &MenuManager::wait_Menu_Shop);
  ops.AddSequence("wait_Menu_Character_S", &MenuManager::wait_Menu_Character_S);
}

void MenuManager::OnCreate() {
  instance = this;
}

void MenuManager::OnFirstFrame() {
  // Adverts are optional: without the facade the settings and the first panel are still set up
  // below.
  if (AdsShow* ads = AdsShow::instance.Get()) {
    ads->InitializeAds();
    ads->requestBanner();
  } else {
    GetLog().Warning("MenuManager: no advert facade; the menu shows no adverts");
  }
  // Done before the privacy check, whose early return would otherwise leave the stored mute
  // settings unapplied.
  ApplyStoredSettings();
  // Any stored value but 0 counts as accepted. While it is 0 the loading wait does not start here;
  // Accept_Privacy() starts it.
  if (Read(GetPrefs(), keys::kPrivacyAccepted) == 0) {
    Privacy_Pan->SetActive(true);
    return;
  }
  Loading_pnl->SetActive(true);
  LoadingWait();
}

void MenuManager::ApplyStoredSettings() {
  // The tune outlives the scenes and the click is new with each menu: both follow what the
  // toggles stored, so what plays is what the settings rows show. Never stored leaves them on.
  const auto apply = [this](const IntKey& key, const Ref<AudioSource>& source) {
    const int stored = Read(GetPrefs(), key);
    // Only 1 and 2 touch the source: 2 unmutes, 1 mutes, and any other value, such as 0, leaves
    // its mute flag as it was.
    if (source && (stored == kSettingOn || stored == kSettingOff))
      source->mute = stored == kSettingOff;
  };
  apply(keys::kSoundOn, sound_A_Source);
  apply(keys::kMusicOn, Music_A_Source);
}

void MenuManager::Click() {
  // No setting is checked here; the toggles act through the source's mute flag, so callers can
  // click unconditionally.
  sound_A_Source->Play();
}

void MenuManager::Interstitial() {
  // Skips quietly without a facade, so the buttons need no check of their own.
  if (AdsShow* ads = AdsShow::instance.Get()) ads->showAd(adLocation::primaryinterstatialAds);
}

void MenuManager::OpenLink(const std::string& url) {
  GetEngine().GetPlatform().OpenUrl(url);
}

void MenuManager::LoadingWait() {
  // Returns at once; the swap follows 4 s later. The caller must already have shown Loading_pnl,
  // since the task only hides it.
  SwapPanelsAfter(kLoadingMs, Loading_pnl, MainMenu_Pannel);
}

void MenuManager::Menuwait() {
  SwapPanelsAfter(kCharacterLoadingMs, Loading_pnl2, Lvl_Select_Pannel);
}

void MenuManager::Play_Btn() {
  Interstitial();
  MainMenu_Pannel->SetActive(false);
  Click();
  Mode_Pan->SetActive(true);
}

void MenuManager::Mode_Levels() {
  Mode_Pan->SetActive(false);
  Lvl_Select_Pannel->SetActive(true);
  Click();
}

void MenuManager::Shop_Btn() {
  MainMenu_Pannel->SetActive(false);
  Click();
  Shop_Pan->SetActive(true);
}

void MenuManager::Setting_Btn() {
  Interstitial();
  Click();
  MainMenu_Pannel->SetActive(false);
  Sett_panel->SetActive(true);
}

void MenuManager::Play_Btn_car() {
  Click();
  // The loading panel goes up before the selection panel goes down, and Menuwait() then replaces
  // it with the level panel after 2 s.
  Loading_pnl2->SetActive(true);
  Car_Selec_Pannel->SetActive(false);
  Menuwait();
}

void MenuManager::ExitButton() {
  Click();
  Exit_Pan->SetActive(true);
  MainMenu_Pannel->SetActive(false);
}

void MenuManager::ExitYes_Btn() {
  Click();
  // The panel stays while the click sounds; then the game closes.
  const double clip =
      sound_A_Source->clip ? std::min(sound_A_Source->clip->Duration(), kLongestQuitDelay) : 0;
  // Adding 0.5 before the cast rounds to the nearest millisecond: a clip of 0.3456 s waits 346 ms.
  // One of 3 s is capped to 1000 ms, and with no clip the wait is 0.
  QuitAfter(static_cast<int>(clip * 1000.0 + 0.5));
}

void MenuManager::ExitNO_Btn() {
  MainMenu_Pannel->SetActive(true);
  Exit_Pan->SetActive(false);
}

void MenuManager::pp_Btn() {
  OpenLink(GetEngine().GetSettings().links.website);
  Click();
}

void MenuManager::RateUs_Btn() {
  OpenLink(GetEngine().GetSettings().links.storePage);
  Click();
}

void MenuManager::MOreGames_Btn() {
  OpenLink(GetEngine().GetSettings().links.developerPage);
  Click();
}

// The control passes the panel, so one operation can serve many. It hides nothing; closing the
// panel left behind takes a separate False_Back().
void MenuManager::True_Back(Ref<SceneObject> For_back) {
  For_back->SetActive(true);
  Click();
}

void MenuManager::True_Back_Ads(Ref<SceneObject> For_back) {
  Interstitial();
  For_back->SetActive(true);
  Click();
}

void MenuManager::False_Back(Ref<SceneObject> For_back) {
  For_back->SetActive(false);
  Click();
}

void MenuManager::BackLevel_Mode() {
  Lvl_Select_Pannel->SetActive(false);
  Mode_Pan->SetActive(true);
}

void MenuManager::BackMode_Menu() {
  Mode_Pan->SetActive(false);
  MainMenu_Pannel->SetActive(true);
}

void MenuManager::BackShop_Menu() {
  Shop_Pan->SetActive(false);
  MainMenu_Pannel->SetActive(true);
}

void MenuManager::Sound_On() {
  // The store and the live source change together, so the sound heard now matches what
  // ApplyStoredSettings() restores in the next menu.
  Write(GetPrefs(), keys::kSoundOn, kSettingOn);
  sound_A_Source->mute = false;
}

void MenuManager::Sound_OFF() {
  Write(GetPrefs(), keys::kSoundOn, kSettingOff);
  sound_A_Source->mute = true;
}

void MenuManager::Music_On() {
  Write(GetPrefs(), keys::kMusicOn, kSettingOn);
  Music_A_Source->mute = false;
}

void MenuManager::Music_OFF() {
  Write(GetPrefs(), keys::kMusicOn, kSettingOff);
  Music_A_Source->mute = true;
}

void MenuManager::Accept_Privacy() {
  Privacy_Pan->SetActive(false);
  Loading_pnl->SetActive(true);
  // Only starts the wait, so the acceptance below is stored right away and not after the 4 s.
  LoadingWait();
  Write(GetPrefs(), keys::kPrivacyAccepted, kAccepted);
}

Sequence MenuManager::wait_Menu_MODE() {
  co_await WaitSeconds{kUnusedWaitSeconds};
  // Uses a member after the wait, so unlike the free tasks it needs this component when it
  // resumes. It only shows a panel; whatever was open stays open.
  Mode_Pan->SetActive(true);
}

Sequence MenuManager::wait_Menu_Shop() {
  co_await WaitSeconds{kUnusedWaitSeconds};
  Shop_Pan->SetActive(true);
  GetLog().Info("ok");
}

Sequence MenuManager::wait_Menu_Character_S() {
  co_await WaitSeconds{kUnusedWaitSeconds};
  Car_Selec_Pannel->SetActive(true);
  GetLog().Info("ok");
}

}  // namespace thumparo
