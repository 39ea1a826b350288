// A second, self-contained loader of the primary network, with a switch between the published
// identifiers and the network's test ones (publishingApp). No other component calls it: it works
// where a scene holds one or where Instance() is asked, which makes one on an object "Ads" when
// none is loaded. It survives scene loads. Its switch and identifiers are the build's settings
// (adsManager), taken on creation; they are handed to the kit and never logged.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_request.h"
#include "platform/core/component.h"

namespace thumparo {

class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;

class AdsManager : public Component {
 public:
  static Ref<AdsManager> Instance();

  std::shared_ptr<BannerView> bannerView;  // declared; no step uses it
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo;
  bool publishingApp = false;
  std::string testRewardId;
  std::string testIntestellarId;
  std::string testGameAppId;  // no step reads it
  std::string rewardId;
  std::string intestellarId;
  std::string gameAppId;
  std::string testDeviceId;

  static void DeclareOperations(Operations<AdsManager>& ops);

  void OnCreate() override;
  void OnFirstFrame() override;

  void RequestRewardBasedVideo();
  void RequestInterstitial();
  void LoadIntestellarAds();
  void DiplayRewardVideo();
  bool IsRewardedVideoLoaded() const;
  bool IsIntestellarLoaded() const;

 protected:
  static inline Ref<AdsManager> instance;

 private:
  AdRequest Request() const;
  void TakeSettings();
};

}  // namespace thumparo
