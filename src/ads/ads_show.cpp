/*
 * Turns a requested advert kind into tries on the two networks, pays coins for rewarded videos and
 * tells watchers what happened. The primary network is reached through the live PrimaryAdsLoader,
 * the secondary one straight through its kit. The Try methods share one order: sample readiness,
 * show, report, request the next advert, then pay where a reward is due. Their result tells showAd
 * whether to fall back to the other network.
 */
#include "ads/ads_show.h"

#include "ads/primary_ads_loader.h"
#include "foundation/pref_keys.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/primary_ad_kit.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {
constexpr int kReward = 500;
}  // namespace

// The table holds methods that take no argument and return nothing; showAd needs a kind and is
// therefore absent.
void AdsShow::DeclareOperations(Operations<AdsShow>& ops) {
  ops.Add("InitializeAds", &AdsShow::InitializeAds);
  ops.Add("requestSecondary", &AdsShow::requestSecondary);
  ops.Add("requestBanner", &AdsShow::requestBanner);
  ops.Add("requestInterstitial", &AdsShow::requestInterstitial);
  ops.Add("showInterstitial", &AdsShow::showInterstitial);
  ops.Add("showSecondary", &AdsShow::showSecondary);
  ops.Add("showSecondaryRewarded", &AdsShow::showSecondaryRewarded);
  ops.Add("showPrimaryRewaredVideo", &AdsShow::showPrimaryRewaredVideo);
  ops.Add("isVideoReady", &AdsShow::isVideoReady);
  ops.Add("adReward", &AdsShow::adReward);
  ops.Add("Yes_", &AdsShow::Yes_);
}

void AdsShow::OnCreate() {
  GetEngine().KeepAcrossLoads(Object());
  if (instance && instance.Get() != this) {
    GetEngine().DestroyImmediate(Object());
    // Leaving here keeps instance on the first facade; running on would point it at the object
    // just destroyed.
    return;
  }
  instance = this;
  // An identifier already set wins over the build's setting. Only RestartSecondary reads this
  // field; requestSecondary takes the setting directly.
  if (SecondaryGameID.empty()) SecondaryGameID = GetEngine().GetSettings().secondaryAds.gameId;
}

void AdsShow::OnFirstFrame() {
  requestSecondary();
  requestInterstitial();
  requestBanner();
}

// The loader is looked up at every call instead of being held, so calls go to whichever loader is
// live at that moment.
PrimaryAdsLoader& AdsShow::Loader() const {
  return PrimaryAdsLoader::instance().Required();
}

SecondaryAdKit& AdsShow::Secondary() const {
  return GetEngine().GetAds().Secondary();
}

void AdsShow::InitializeAds() {
  requestSecondary();
  requestInterstitial();
}

void AdsShow::requestSecondary() {
  Secondary().Initialize(GetEngine().GetSettings().secondaryAds.gameId, false);
}

void AdsShow::RestartSecondary() {
  Secondary().Initialize(SecondaryGameID, false);
}

void AdsShow::requestBanner() {
  Loader().RequestBanner();
}

void AdsShow::requestInterstitial() {
  Loader().RequestInterstitial();
}

void AdsShow::showInterstitial() {
  Loader().ShowInterstitial();
  Loader().RequestInterstitial();
}

void AdsShow::Tried(AdNetwork network, AdFormat format, bool ready) {
  onAdvertTried.Raise(GetEngine(), "AdsShow.onAdvertTried", AdvertTry{network, format, ready});
}

// The result means "was ready", not "was shown". With a loaded video that the network refuses,
// ready is true and shown is false: no coins are paid, yet true is returned, so showAd does not
// try the other network.
bool AdsShow::TryPrimaryRewarded() {
  // Sampled before the show and the new request, both of which can change the loaded state; the
  // watchers must get the value the choice was based on.
  const bool ready = Loader().isRewardedVideoLoaded();
  const bool shown = ready && ShowPrimaryRewardedVideo();
  Tried(AdNetwork::Primary, AdFormat::RewardedVideo, ready);
  if (!ready) return false;
  Loader().RequestRewardBasedVideo();
  // Paid last, so watchers hear of the try before they hear of the reward.
  if (shown) adReward();
  return true;
}

bool AdsShow::TrySecondaryRewarded() {
  const bool ready = Secondary().IsReady(placementID);
  // Two payments can come from one video: this method pays for the show, and HandleShowResult pays
  // when the kit reports it finished. Starting from 200 coins, that gives 700 and then 1200.
  const bool shown = ready && ShowSecondaryRewardedVideo();
  Tried(AdNetwork::Secondary, AdFormat::RewardedVideo, ready);
  if (!ready) return false;
  RestartSecondary();
  if (shown) adReward();
  return true;
}

bool AdsShow::TryPrimaryInterstitial() {
  const bool ready = Loader().isInterstitialLoaded();
  if (ready) Loader().ShowInterstitial();
  Tried(AdNetwork::Primary, AdFormat::Interstitial, ready);
  if (!ready) return false;
  Loader().RequestInterstitial();
  return true;
}

bool AdsShow::TrySecondaryDefault() {
  // Without a placement the kit is asked about its default one; the try is reported to watchers as
  // an interstitial.
  const bool ready = Secondary().IsReady();
  if (ready) Secondary().Show();
  Tried(AdNetwork::Secondary, AdFormat::Interstitial, ready);
  if (!ready) return false;
  RestartSecondary();
  return true;
}

bool AdsShow::ShowPrimaryRewardedVideo() {
  // The loader's show method returns nothing, so success is read back from the video itself.
  Loader().ShowRewardBasedVideo();
  // Refused while another advert is on the screen.
  return Loader().rewardBasedVideo && Loader().rewardBasedVideo->IsShowing();
}

bool AdsShow::ShowSecondaryRewardedVideo() {
  // The result comes later, from the kit; the facade may be gone by then.
  Ref<AdsShow> self(this);
  // The callback captures a Ref and tests it, not a bare this, because it may run after the facade
  // has been destroyed.
  return Secondary().Show(placementID, {[self](ShowResult result) {
                            if (self) self->HandleShowResult(result);
                          }});
}

// At most two tries are made, and each reports once. For secondaryinterstatialAds with only the
// primary ready, watchers get Secondary with false, then Primary with true. When neither is ready,
// both reports carry false and nothing is shown.
void AdsShow::showAd(adLocation Location) {
  switch (Location) {
    case adLocation::primaryRewardedVideos:
      if (!TryPrimaryRewarded()) TrySecondaryRewarded();
      return;
    case adLocation::secondaryRewardedVideos:
      if (!TrySecondaryRewarded()) TryPrimaryRewarded();
      return;
    case adLocation::primaryinterstatialAds:
      if (!TryPrimaryInterstitial()) TrySecondaryDefault();
      return;
    case adLocation::thirdinterstatialAds:
    case adLocation::secondaryinterstatialAds:
      if (!TrySecondaryDefault()) TryPrimaryInterstitial();
      return;
  }
  // Any other value shows nothing.
}

// Goes to the secondary network alone: unlike showAd there is no fallback, and onAdvertTried is
// not raised.
void AdsShow::showSecondary() {
  if (!Secondary().IsReady()) return;
  Secondary().Show();
  RestartSecondary();
}

void AdsShow::showSecondaryRewarded() {
  bool shown = false;
  if (Secondary().IsReady(placementID)) {
    shown = ShowSecondaryRewardedVideo();
    RestartSecondary();
  }
  // The flag outlives the block so that the next video is requested before the coins are added; a
  // video that was not ready leaves it false.
  if (shown) adReward();
}

void AdsShow::showPrimaryRewaredVideo() {
  bool shown = false;
  if (Loader().isRewardedVideoLoaded()) {
    shown = ShowPrimaryRewardedVideo();
    Loader().RequestRewardBasedVideo();
  }
  if (shown) adReward();
}

// True when either network has a rewarded video. It asks in the order showAd uses for
// primaryRewardedVideos, so isVideoReady starts that show only when one of its two tries has an
// advert.
bool AdsShow::RewaredVideoStatus() const {
  if (Loader().isRewardedVideoLoaded()) return true;
  return Secondary().IsReady(placementID);
}

void AdsShow::isVideoReady() {
  GetLog().Info("Inside IsVideoReady--->>>");
  if (RewaredVideoStatus())
    showAd(adLocation::primaryRewardedVideos);
  else
    GetLog().Info("Ok");
}

void AdsShow::adReward() {
  // The total after the addition is what watchers receive, not the 500 added.
  const int coins = Add(GetPrefs(), keys::kCoin, kReward);
  onRewarded.Raise(GetEngine(), "AdsShow.onRewarded", coins);
}

void AdsShow::HandleShowResult(ShowResult result) {
  if (result == ShowResult::Finished) adReward();
}

void AdsShow::Yes_() {}

}  // namespace thumparo
