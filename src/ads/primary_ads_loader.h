// The primary advert network's loader: one surviving loader that starts the network, creates and
// loads the banner, the interstitial and the rewarded video, shows them when loaded and writes one
// debug log line for every advert event.
//
// The first loader created stays and survives every scene load; a later one (a scene's own copy)
// destroys its object during its creation, but still starts the network and subscribes its
// rewarded-video handlers first. Its handlers are tied to it, so they never run once it is gone:
// every event is logged once, by the live loader. The identifiers are the build's settings
// (primaryAds); they are handed to the kit and never logged. Nothing here fails: an advert that is
// not loaded is one log line, a failed load is its handler's line.
#pragma once

#include <memory>

#include "platform/ads/ad_request.h"
#include "platform/core/component.h"

namespace thumparo {

class BannerView;
class InterstitialAd;
class PrimaryAdKit;
class RewardBasedVideoAd;

class PrimaryAdsLoader : public Component {
 public:
  // The live loader, or null.
  static Ref<PrimaryAdsLoader> instance() { return live_; }

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo;

  void OnCreate() override;

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  bool isInterstitialLoaded() const;
  bool isRewardedVideoLoaded() const;
  void DestroyBanner();
  AdRequest CreateAdRequest() const;

 private:
  PrimaryAdKit& Kit() const;
  void Say(const char* line) const;

  static inline Ref<PrimaryAdsLoader> live_;
};

}  // namespace thumparo
