// The level flow's set-up, the run, pause and the two results. Leaving the level, the rate dialog
// and the links are in level_flow_leaving.cpp.
#include "level_ui/level_flow.h"

#include "ads/ads_show.h"
#include "foundation/pref_keys.h"
#include "level_ui/in_game.h"
#include "level_ui/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace thumparo {

namespace {

// The cash cycle: completions 1 to 4 since the last 100.
int CashReward(int completion) {
  // A full cycle pays 40 + 50 + 70 + 100 = 260. Any other count gives 0, which Level_Complete
  // takes as "no payout".
  switch (completion) {
    case 1:
      return 40;
    case 2:
      return 50;
    case 3:
      return 70;
    case 4:
      return 100;
    default:
      return 0;
  }
}

// The advert a rotation counter's new value picks; false for none.
bool RotationAdvert(int value, adLocation& kind) {
  // Steps 4 and 8 pick rewarded videos, the others interstitials. For any other value `kind` stays
  // unset, so callers must check the result before reading it.
  switch (value) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
      kind = adLocation::primaryinterstatialAds;
      return true;
    case 4:
      kind = adLocation::primaryRewardedVideos;
      return true;
    case 6:
      kind = adLocation::secondaryinterstatialAds;
      return true;
    case 8:
      kind = adLocation::secondaryRewardedVideos;
      return true;
    default:
      return false;
  }
}

// Must equal the last paying case of CashReward. If it were larger, the count would run past the
// table, where a reward of 0 returns before the reset, and payouts would stop for good.
constexpr int kCashCycle = 4;
// Must match the last case of RotationAdvert, for the counter starts again only at this value.
constexpr int kRotationLength = 8;
constexpr int kRateDialogAt = 2;
// Shared by the music and sound settings: 1 is off, 2 is on, and other values leave the audio
// source as the scene set it.
constexpr int kSoundOff = 1;
constexpr int kSettingOn = 2;

}  // namespace

void Game_Manager_ZOR::DeclareOperations(Operations<Game_Manager_ZOR>& ops) {
  ops.Add("Tap_Play_btn", &Game_Manager_ZOR::Tap_Play_btn);
  ops.Add("Puase_dialogue_On", &Game_Manager_ZOR::Puase_dialogue_On);
  ops.Add("Puase_dialogue_oFF", &Game_Manager_ZOR::Puase_dialogue_oFF);
  ops.Add("Level_Complete", &Game_Manager_ZOR::Level_Complete);
  ops.Add("Level_Faile", &Game_Manager_ZOR::Level_Faile);
  ops.Add("Next_Level_btn", &Game_Manager_ZOR::Next_Level_btn);
  ops.Add("Retry_btn", &Game_Manager_ZOR::Retry_btn);
  ops.Add("Retry_gameplay_btn", &Game_Manager_ZOR::Retry_gameplay_btn);
  ops.Add("Back_MainMenu_Btn", &Game_Manager_ZOR::Back_MainMenu_Btn);
  ops.Add("RateusButton", &Game_Manager_ZOR::RateusButton);
  ops.Add("Thanks_Button", &Game_Manager_ZOR::Thanks_Button);
  ops.Add("Later_Button", &Game_Manager_ZOR::Later_Button);
  ops.Add("RateUs_Button_Simple", &Game_Manager_ZOR::RateUs_Button_Simple);
  ops.Add("MOreGames_Button", &Game_Manager_ZOR::MOreGames_Button);
  ops.Add("pp_Btn_btn", &Game_Manager_ZOR::pp_Btn_btn);
  // The waits are coroutines, so they are registered as sequences and not as plain calls.
  ops.AddSequence("L_C_Wait", &Game_Manager_ZOR::L_C_Wait);
  ops.AddSequence("L_F_Wait", &Game_Manager_ZOR::L_F_Wait);
  ops.AddSequence("Next_Wait", &Game_Manager_ZOR::Next_Wait);
  ops.AddSequence("Next_Wait2", &Game_Manager_ZOR::Next_Wait2);
  ops.AddSequence("Menu_Wait", &Game_Manager_ZOR::Menu_Wait);
  ops.AddSequence("Retry_Wait", &Game_Manager_ZOR::Retry_Wait);
}

void Game_Manager_ZOR::OnCreate() {
  instance = this;
}

void Game_Manager_ZOR::OnFirstFrame() {
  AdsShow& ads = *AdsShow::instance;
  ads.requestSecondary();
  ads.requestInterstitial();

  const int rateUs = Read(GetPrefs(), keys::kRateUs);
  // One or the other: with the rate dialog up, game time stands still and the in-game object is
  // not switched on here.
  if (rateUs == kRateDialogAt) {
    SetTimeScale(0);
    Rate_Us_dilogue->SetActive(true);
  } else {
    UIManager::instance->ingameObj->SetActive(true);
    GetLog().Info("RateUs_WUX = " + std::to_string(rateUs));
  }

  // One chain: only the first setting that matches acts.
  const int musicOn = Read(GetPrefs(), keys::kMusicOn);
  const int soundOn = Read(GetPrefs(), keys::kSoundOn);
  // With music at 2 and sound at 1, only the unmuting happens and the click volume is left alone;
  // clicks stay silent even so, because Click() checks the sound setting itself.
  if (musicOn == kSoundOff)
    Bg_Sounds->mute = true;
  else if (musicOn == kSettingOn)
    Bg_Sounds->mute = false;
  else if (soundOn == kSettingOn)
    Click_sounds->volume = 1.0f;
  else if (soundOn == kSoundOff)
    Click_sounds->volume = 0.0f;

  current_Levl_Text->text = "Level - " + GetEngine().ActiveSceneName();
}

void Game_Manager_ZOR::OnFrame() {
  // Read afresh each frame, so a reward added by Level_Complete reaches all three labels without a
  // further call.
  TotalCash_Variable = Read(GetPrefs(), keys::kTotalCash);
  Total_Cash_Txt_Complete->ShowNumber(TotalCash_Variable);
  Total_Cash_Txt_fail->ShowNumber(TotalCash_Variable);
  TotalCash_GamePLay->ShowNumber(TotalCash_Variable);
}

void Game_Manager_ZOR::Click() {
  if (Read(GetPrefs(), keys::kSoundOn) == kSoundOff) return;
  Click_sounds->Play();
}

// 0 freezes what runs on game time, such as the combo's chain clock, and 1 resumes it. Whoever
// sets 0 needs a matching way back to 1.
void Game_Manager_ZOR::SetTimeScale(float scale) {
  GetTime().timeScale = scale;
}

// Advances a saved counter and shows the advert its new value picks. From a stored 7 it goes to 8,
// shows the secondary rewarded video, stores 0 and still returns 8, so the caller can tell that
// the round is complete.
int Game_Manager_ZOR::AdvertRotation(const IntKey& counter) {
  const int value = Add(GetPrefs(), counter, 1);
  if (adLocation kind; RotationAdvert(value, kind)) AdsShow::instance->showAd(kind);
  // Without this reset the counter would go on to 9, where no case matches, and adverts would end.
  if (value == kRotationLength) Write(GetPrefs(), counter, 0);
  return value;
}

void Game_Manager_ZOR::Tap_Play_btn() {
  Click();
  GamePlay_Menu_dilogue->SetActive(false);
  GamePlay_dilogue->SetActive(true);
  // InGame starts the run itself; it also switches on the overlay shown above, which does no harm
  // twice.
  InGame::instance->TapToStart();
}

void Game_Manager_ZOR::Puase_dialogue_On() {
  // The stored counter is read again after its reset, so the line logs 0 and not 8.
  if (AdvertRotation(keys::kPauseAds) == kRotationLength)
    GetLog().Info("Pause_ads = " + std::to_string(Read(GetPrefs(), keys::kPauseAds)));
  Click();
  // Stops the run behind the pause dialog; Puase_dialogue_oFF undoes this and the three switches
  // below.
  SetTimeScale(0);
  Level_Pause_dilogue->SetActive(true);
  GamePlay_dilogue->SetActive(false);
  UIManager::instance->ingameObj->SetActive(false);
}

void Game_Manager_ZOR::Puase_dialogue_oFF() {
  Click();
  // Without this the run would come back on screen but stay frozen. Resuming leaves the advert
  // counter alone.
  SetTimeScale(1);
  Level_Pause_dilogue->SetActive(false);
  GamePlay_dilogue->SetActive(true);
  UIManager::instance->ingameObj->SetActive(true);
}

void Game_Manager_ZOR::Level_Complete() {
  // Started before the cash is worked out, so the result dialog comes up even when the early
  // return below skips the payout.
  StartSequence(L_C_Wait());
  const int completion = Add(GetPrefs(), keys::kTotalCashCount, 1);
  const int reward = CashReward(completion);
  if (reward == 0) return;
  Add(GetPrefs(), keys::kTotalCash, reward);
  Cash_ZORVIK = reward;
  RandomCash_text->text = std::to_string(reward);
  // After the fourth completion the count goes back to 0, so the next one pays 40 again.
  if (completion == kCashCycle) Write(GetPrefs(), keys::kTotalCashCount, 0);
}

Sequence Game_Manager_ZOR::L_C_Wait() {
  co_await WaitSeconds{2};
  // Retried or left meanwhile (a pause, then retry): nothing may come up under the overlay.
  if (leaving) co_return;
  // Counted after the wait and the check, so leaving during the two seconds neither shows an
  // advert nor moves the rotation on.
  AdvertRotation(keys::kLevelCompleteAds);
  Level_Complete_dilogue->SetActive(true);
  GamePlay_dilogue->SetActive(false);
}

void Game_Manager_ZOR::Level_Faile() {
  StartSequence(L_F_Wait());
}

Sequence Game_Manager_ZOR::L_F_Wait() {
  // Unlike a completion, a failure shows its advert before the wait, is of one fixed kind and
  // touches no rotation counter.
  AdsShow::instance->showAd(adLocation::primaryinterstatialAds);
  co_await WaitSeconds{0.5f};
  // The flag is read after the wait because leaving can begin during that half second; the fail
  // dialog then stays down.
  if (leaving) co_return;
  GamePlay_dilogue->SetActive(false);
  Level_Fail_dilogue->SetActive(true);
}

}  // namespace thumparo
