/*
 * Loads an interstitial and a rewarded video from the primary network and shows them on demand.
 * Settings are copied on creation, and the first frame makes the first two requests from them.
 * After that each show is followed by a new request, so the cycle keeps itself supplied. The
 * publishingApp switch picks the identifiers and decides whether a request names a test device.
 */
#include "ads/ads_manager.h"

#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"

namespace thumparo {

// Looks in three places in order: the cached reference, a component already in the engine, then a
// newly made object. An engine must be current, since the pointer is dereferenced untested.
Ref<AdsManager> AdsManager::Instance() {
  if (instance) return instance;
  Engine& engine = *Engine::Current();
  AdsManager* found = engine.FindObjectOfType<AdsManager>();
  if (!found) found = &engine.CreateObject("Ads").AddComponent<AdsManager>();
  instance = found;
  return instance;
}

void AdsManager::DeclareOperations(Operations<AdsManager>& ops) {
  ops.Add("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo);
  ops.Add("RequestInterstitial", &AdsManager::RequestInterstitial);
  ops.Add("LoadIntestellarAds", &AdsManager::LoadIntestellarAds);
  ops.Add("DiplayRewardVideo", &AdsManager::DiplayRewardVideo);
}

void AdsManager::TakeSettings() {
  const AdsManagerSettings& settings = GetEngine().GetSettings().adsManager;
  publishingApp = settings.publishingApp;
  testRewardId = settings.testRewardId;
  testIntestellarId = settings.testInterstitialId;
  testGameAppId = settings.testGameAppId;
  rewardId = settings.rewardId;
  intestellarId = settings.interstitialId;
  gameAppId = settings.gameAppId;
  testDeviceId = settings.testDeviceId;
}

// The settings must be in place before the first frame, because the requests made there read the
// switch and the identifiers.
void AdsManager::OnCreate() {
  TakeSettings();
  GetEngine().KeepAcrossLoads(Object());
}

void AdsManager::OnFirstFrame() {
  if (publishingApp) GetEngine().GetAds().Primary().Initialize(gameAppId);
  RequestRewardBasedVideo();
  RequestInterstitial();
}

AdRequest AdsManager::Request() const {
  AdRequest::Builder builder;
  if (!publishingApp) builder.AddTestDevice(testDeviceId);
  return builder.Build();
}

void AdsManager::RequestRewardBasedVideo() {
  rewardBasedVideo = GetEngine().GetAds().Primary().RewardBasedVideo();
  rewardBasedVideo->Load(Request(), publishingApp ? rewardId : testRewardId);
}

void AdsManager::RequestInterstitial() {
  // An interstitial object is bound to its identifier on creation, so every request makes a new
  // one; the rewarded video instead receives its identifier with Load.
  interstitial = GetEngine().GetAds().Primary().CreateInterstitial(
      publishingApp ? intestellarId : testIntestellarId);
  interstitial->Load(Request());
}

// The request follows even when nothing was shown, so a call made too early shows nothing and
// starts a fresh load.
void AdsManager::LoadIntestellarAds() {
  if (IsIntestellarLoaded()) interstitial->Show();
  RequestInterstitial();
}

void AdsManager::DiplayRewardVideo() {
  if (IsRewardedVideoLoaded()) rewardBasedVideo->Show();
  RequestRewardBasedVideo();
}

// The pointer is null until the first request, hence the test before IsLoaded.
bool AdsManager::IsRewardedVideoLoaded() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

bool AdsManager::IsIntestellarLoaded() const {
  return interstitial && interstitial->IsLoaded();
}

}  // namespace thumparo
