/*
 * Creates, loads and shows the primary network's three advert formats and logs their events.
 * Creation starts the network and subscribes to the rewarded video, which is one object loaded
 * again and again. Banners and interstitials are made anew for each request, so their handlers are
 * attached at each request too. Requests of all formats carry the same AdRequest, and a show needs
 * an earlier request that has finished loading.
 */
#include "ads/primary_ads_loader.h"

#include <sstream>

#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"

namespace thumparo {

namespace {

constexpr AdDate kRequestBirthday{1988, 11, 11};

// The five handlers every primary advert has, each writing its line.
struct EventLines {
  const char* loaded;
  const char* failed;  // followed by the network's message
  const char* opened;
  const char* closed;
  const char* left;
};

constexpr EventLines kBannerLines{
    "HandleAdLoaded event received",
    "HandleFailedToReceiveAd event received with message: ", "HandleAdOpened event received",
    "HandleAdClosed event received", "HandleAdLeftApplication event received"};
constexpr EventLines kInterstitialLines{
    "HandleInterstitialLoaded event received",
    "HandleInterstitialFailedToLoad event received with message: ",
    "HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
    "HandleInterstitialLeftApplication event received"};
constexpr EventLines kVideoLines{"HandleRewardBasedVideoLoaded event received",
                                 "HandleRewardBasedVideoFailedToLoad event received with message: ",
                                 "HandleRewardBasedVideoOpened event received",
                                 "HandleRewardBasedVideoClosed event received",
                                 "HandleRewardBasedVideoLeftApplication event received"};

// The handlers capture the log and one text pointer, not the loader. The texts are string
// literals, which live as long as the program, so copying the pointer is enough. Passing owner to
// Subscribe ties each handler to the loader's lifetime.
void SubscribeLines(PrimaryAdEvents& ad, const PrimaryAdsLoader& owner, const EventLines& lines) {
  Log* log = &owner.GetLog();
  ad.onAdLoaded.Subscribe(owner, [log, line = lines.loaded] { log->Info(line); });
  ad.onAdFailedToLoad.Subscribe(
      owner, [log, line = lines.failed](const std::string& message) { log->Info(line, message); });
  ad.onAdOpening.Subscribe(owner, [log, line = lines.opened] { log->Info(line); });
  ad.onAdClosed.Subscribe(owner, [log, line = lines.closed] { log->Info(line); });
  ad.onAdLeavingApplication.Subscribe(owner, [log, line = lines.left] { log->Info(line); });
}

// An amount as the network's float prints by default: "10", "2.5".
std::string AmountText(double amount) {
  std::ostringstream text;
  // Narrowing to float and the stream's default of six significant digits shape the text: 10.0
  // gives "10" and 2.5 gives "2.5", while 1234567 would give "1.23457e+06".
  text << static_cast<float>(amount);
  return text.str();
}

}  // namespace

void PrimaryAdsLoader::OnCreate() {
  // The first loader finds live_ empty and claims it; a later one leaves it untouched, so
  // instance() keeps returning the first.
  if (!live_) {
    live_ = this;
    GetEngine().KeepAcrossLoads(Object());
  } else {
    GetEngine().DestroyImmediate(Object());
  }
  // A copy starts the network and subscribes as well; its handlers die with it.
  Kit().Initialize(GetEngine().GetSettings().primaryAds.appId);
  rewardBasedVideo = Kit().RewardBasedVideo();
  // Subscribed once here and not in RequestRewardBasedVideo: that method reloads this same object,
  // so subscribing there would add another set of handlers, and another log line per event, with
  // every request.
  SubscribeLines(*rewardBasedVideo, *this, kVideoLines);
  Log* log = &GetLog();
  rewardBasedVideo->onAdStarted.Subscribe(
      *this, [log] { log->Info("HandleRewardBasedVideoStarted event received"); });
  // Only writes the amount and type; coins are granted by AdsShow, which does not listen to this
  // event.
  rewardBasedVideo->onAdRewarded.Subscribe(*this, [log](const AdReward& reward) {
    log->Info("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.amount) +
              " " + reward.type);
  });
}

PrimaryAdKit& PrimaryAdsLoader::Kit() const {
  return GetEngine().GetAds().Primary();
}

void PrimaryAdsLoader::Say(const char* line) const {
  GetLog().Info(line);
}

// Built afresh for each load and shared by the three formats, so a change here affects the banner,
// the interstitial and the rewarded video alike.
AdRequest PrimaryAdsLoader::CreateAdRequest() const {
  return AdRequest::Builder()
      .AddTestDevice(AdRequest::kTestDeviceSimulator)
      .AddTestDevice(GetEngine().GetSettings().primaryAds.testDeviceId)
      .AddKeyword("game1")
      .SetGender(AdGender::Male)
      .SetBirthday(kRequestBirthday)
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

void PrimaryAdsLoader::RequestBanner() {
  // The view before it is left as it is, as the network's own sample does.
  auto banner = Kit().CreateBanner(GetEngine().GetSettings().primaryAds.bannerUnitId,
                                   kFullBannerSize, AdPosition::Bottom);
  // Handlers go on before Load, so an event raised while loading starts is not missed.
  SubscribeLines(*banner, *this, kBannerLines);
  banner->Load(CreateAdRequest());
  bannerView = std::move(banner);
}

void PrimaryAdsLoader::RequestInterstitial() {
  auto next = Kit().CreateInterstitial(GetEngine().GetSettings().primaryAds.interstitialUnitId);
  SubscribeLines(*next, *this, kInterstitialLines);
  next->Load(CreateAdRequest());
  // Stored only once it is subscribed and loading. The assignment gives up this loader's share of
  // the previous interstitial, and from here on isInterstitialLoaded answers for the new one.
  interstitial = std::move(next);
}

void PrimaryAdsLoader::RequestRewardBasedVideo() {
  // Needs OnCreate to have run: the pointer is used without a test. The unit identifier goes with
  // the load because the video object is not tied to one.
  rewardBasedVideo->Load(CreateAdRequest(), GetEngine().GetSettings().primaryAds.rewardedUnitId);
}

void PrimaryAdsLoader::ShowInterstitial() {
  // Readiness is tested again even if the caller has done so, which makes an early or repeated
  // call a log line instead of a use of a null pointer.
  if (isInterstitialLoaded())
    interstitial->Show();
  else
    Say("Interstitial is not ready yet");
}

void PrimaryAdsLoader::ShowRewardBasedVideo() {
  if (isRewardedVideoLoaded())
    rewardBasedVideo->Show();
  else
    Say("Reward based video ad is not ready yet");
}

bool PrimaryAdsLoader::isInterstitialLoaded() const {
  // Null until the first request, so "never requested" and "still loading" both answer false.
  return interstitial && interstitial->IsLoaded();
}

bool PrimaryAdsLoader::isRewardedVideoLoaded() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void PrimaryAdsLoader::DestroyBanner() {
  // Does nothing before the first RequestBanner. The pointer stays set afterwards, so a non-null
  // bannerView does not prove that a banner is on the screen.
  if (bannerView) bannerView->Destroy();
}

}  // namespace thumparo
