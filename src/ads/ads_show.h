// The advert facade: the one surviving component through which the menus and the level flow ask
// for adverts by kind (showAd), with a fallback from one network to the other, and which grants
// the rewards.
//
// The first facade created stays and survives every scene load; a later one (a scene's own copy)
// destroys its object during its creation, so it never runs its first frame. The live facade
// starts the secondary network and asks the primary loader for an interstitial and a banner
// before its first frame. Every show is followed at once by a new request of its kind; nothing
// waits for an advert to close, so callers carry on at once. An advert that is not ready is
// skipped without a word; nothing is queued or retried.
//
// Rewards: a rewarded video that goes on the screen adds 500 to "COIN" at once, before it has
// run (through showAd, showSecondaryRewarded or showPrimaryRewaredVideo); a secondary video
// reported finished adds 500 more. A video that is not ready, or that its network refuses
// (another advert is on the screen), pays nothing, and a secondary video reported failed or
// skipped adds nothing. The primary network's own reward event grants nothing.
//
// For watchers (the run report): onAdvertTried tells of every network showAd tried, in order,
// ready or not, right after the show it led to; onRewarded of every reward, with the new "COIN".
#pragma once

#include <string>

#include "ads/ad_location.h"
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_simulator.h"
#include "platform/ads/secondary_ad_kit.h"
#include "platform/core/component.h"

namespace thumparo {

class PrimaryAdsLoader;
class SecondaryAdKit;

struct AdvertTry {
  AdNetwork network = AdNetwork::Primary;
  AdFormat format = AdFormat::Interstitial;
  bool ready = false;  // false: skipped, not shown
};

class AdsShow : public Component {
 public:
  static inline Ref<AdsShow> instance;

  // The game identifier used when the secondary network is started again after a show; the
  // build's setting unless the scene sets another.
  std::string SecondaryGameID;
  static constexpr const char* placementID = "rewardedVideo";

  AdEvent<AdvertTry> onAdvertTried;
  AdEvent<int> onRewarded;

  static void DeclareOperations(Operations<AdsShow>& ops);

  void OnCreate() override;
  void OnFirstFrame() override;

  void InitializeAds();
  void requestSecondary();
  void requestBanner();
  void requestInterstitial();
  void showInterstitial();
  void showAd(adLocation Location);
  void showSecondary();
  void showSecondaryRewarded();
  void showPrimaryRewaredVideo();
  bool RewaredVideoStatus() const;
  void isVideoReady();
  void adReward();
  void HandleShowResult(ShowResult result);
  void Yes_();

 private:
  PrimaryAdsLoader& Loader() const;
  SecondaryAdKit& Secondary() const;
  void RestartSecondary();
  // Each puts its network's rewarded video on the screen; false when the network refused it.
  bool ShowPrimaryRewardedVideo();
  bool ShowSecondaryRewardedVideo();
  // The building blocks of showAd; each shows when ready, then tells the watchers.
  bool TryPrimaryRewarded();
  bool TrySecondaryRewarded();
  bool TryPrimaryInterstitial();
  bool TrySecondaryDefault();
  void Tried(AdNetwork network, AdFormat format, bool ready);
};

}  // namespace thumparo
