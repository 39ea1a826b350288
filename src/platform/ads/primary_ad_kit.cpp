/*
 * Runs each simulated advert as a small state machine whose loads and shows are answered later
 * through closures handed to the shared AdSimulator. StartLoad numbers every load, and LoadDone
 * acts only on the result that carries the current number. ShowLoaded uses a loaded advert up and
 * ties the overlay's end back to the advert's events. Adverts hold the simulator weakly and lock
 * it at each use, so one that outlives it raises nothing. The kit owns the banners and the
 * rewarded video, but not the interstitials it makes.
 */
#include "platform/ads/primary_ad_kit.h"

#include <algorithm>
#include <cstdio>

namespace thumparo {

// --- The load cycle ----------------------------------------------------------------------------

PrimaryAd::PrimaryAd(std::weak_ptr<AdSimulator> simulator, std::string adUnit, const char* kind)
    : adUnit_(std::move(adUnit)), simulator_(std::move(simulator)), kind_(kind) {}

void PrimaryAd::StartLoad(const AdRequest& request) {
  auto simulator = Simulator();
  // Leaves before the state changes, so an advert without a simulator is not stuck in Loading.
  if (!simulator) return;
  state_ = AdState::Loading;
  test_ = request.IsTest();
  // The ad unit is checked first: if it is empty, the request's own problem is not reported.
  const std::string problem = adUnit_.empty() ? "no ad unit" : request.Problem();
  // The failure's message is made here, so the load's result costs no allocation.
  std::string failure = problem.empty() ? "No fill" : "Invalid request: " + problem;
  // An invalid request is still sent, marked by the last argument, so its failure arrives through
  // LoadDone like a missed fill. The closure owns the advert and keeps it alive while the load is
  // pending.
  simulator->StartLoad(
      [self = shared_from_this(), ticket = ++ticket_, failure = std::move(failure)](bool filled) {
        self->LoadDone(ticket, filled, failure);
      },
      problem.empty());
}

void PrimaryAd::LoadDone(uint64_t ticket, bool filled, const std::string& failure) {
  // The ticket tells apart loads that the state cannot: if load 1 is pending, ForceUnloaded()
  // moves the ticket to 2 and a new load takes 3, then the result of 1 arrives in Loading but is
  // dropped. The state check covers Destroy(), which leaves the ticket alone.
  if (ticket != ticket_ || state_ != AdState::Loading) return;
  auto simulator = Simulator();
  if (!simulator) return;
  if (filled) {
    state_ = AdState::Loaded;
    Raise(onAdLoaded, "onAdLoaded");
    return;
  }
  // Idle comes before the event, so a handler that calls Load() again is not ignored.
  state_ = AdState::Idle;
  onAdFailedToLoad.Raise(simulator->GetEngine(), Label("onAdFailedToLoad").View(), failure);
}

PrimaryAd::EventLabel PrimaryAd::Label(const char* name) const {
  EventLabel label;
  const int written = std::snprintf(label.text.data(), label.text.size(), "%s.%s", kind_, name);
  // snprintf returns the length the whole text needed, even when it was cut, and a negative number
  // on error. The clamp keeps the view inside the 64-byte array: at most 63 characters, 0 on
  // error.
  label.length =
      std::clamp<size_t>(written < 0 ? 0 : static_cast<size_t>(written), 0, label.text.size() - 1);
  return label;
}

void PrimaryAd::ForceLoaded() {
  if (state_ == AdState::Destroyed) return;
  ++ticket_;
  state_ = AdState::Loaded;
  PostRaise(onAdLoaded, "onAdLoaded");
}

void PrimaryAd::ForceUnloaded() {
  if (state_ == AdState::Destroyed) return;
  ++ticket_;
  state_ = AdState::Idle;
}

bool PrimaryAd::ShowLoaded(AdFormat format, std::function<void(bool finished)> ended) {
  auto simulator = Simulator();
  if (!simulator || state_ != AdState::Loaded) return false;
  auto self = shared_from_this();
  const bool shown = simulator->ShowOverlay(
      {format, AdNetwork::Primary, 0, false, test_},
      [self, ended = std::move(ended)](bool finished) {
        // The flag falls first, so handlers already see the advert as gone. `ended` runs before
        // onAdClosed, which is what puts the reward ahead of the closing event.
        self->showing_ = false;
        ended(finished);
        self->Raise(self->onAdClosed, "onAdClosed");
      },
      [self] { self->Raise(self->onAdLeavingApplication, "onAdLeavingApplication"); });
  // A refused overlay has changed nothing here, so the advert stays loaded for a later try.
  if (!shown) return false;
  // `showing_` is kept apart from the state because the next load may run, and even finish, while
  // this advert is still on the screen.
  state_ = AdState::Idle;
  showing_ = true;
  PostRaise(onAdOpening, "onAdOpening");
  return true;
}

void PrimaryAd::Raise(const AdEvent<>& event, const char* name) {
  if (auto simulator = Simulator()) event.Raise(simulator->GetEngine(), Label(name).View());
}

// The closure keeps `event` by reference and `name` as a bare pointer. So `event` must be a member
// of this same advert, which `self` keeps alive, and `name` must outlast the queue, as a string
// literal does.
void PrimaryAd::PostRaise(const AdEvent<>& event, const char* name) {
  if (auto simulator = Simulator())
    simulator->Post([self = shared_from_this(), &event, name] { self->Raise(event, name); });
}

// --- Banner ------------------------------------------------------------------------------------

BannerView::BannerView(std::weak_ptr<AdSimulator> simulator, std::string adUnit, AdSize size,
                       AdPosition position)
    : PrimaryAd(std::move(simulator), std::move(adUnit), "banner"),
      size_(size),
      position_(position) {}

void BannerView::Load(const AdRequest& request) {
  // A loaded banner passes this check: loading it again takes it off the screen until the new load
  // fills.
  if (state_ == AdState::Destroyed || state_ == AdState::Loading) return;
  StartLoad(request);
}

void BannerView::Destroy() {
  // Final: Load() and both Force calls return early in this state, and a pending result is dropped
  // by LoadDone.
  state_ = AdState::Destroyed;
}

bool BannerView::Tap() {
  if (!IsShown()) return false;
  PostRaise(onAdOpening, "onAdOpening");
  PostRaise(onAdLeavingApplication, "onAdLeavingApplication");
  PostRaise(onAdClosed, "onAdClosed");
  return true;
}

// --- Interstitial ------------------------------------------------------------------------------

InterstitialAd::InterstitialAd(std::weak_ptr<AdSimulator> simulator, std::string adUnit)
    : PrimaryAd(std::move(simulator), std::move(adUnit), "interstitial") {}

void InterstitialAd::Load(const AdRequest& request) {
  if (state_ == AdState::Idle) StartLoad(request);
}

void InterstitialAd::Show() {
  ShowLoaded(AdFormat::Interstitial, [](bool) {});
}

// --- Rewarded video ----------------------------------------------------------------------------

RewardBasedVideoAd::RewardBasedVideoAd(std::weak_ptr<AdSimulator> simulator)
    : PrimaryAd(std::move(simulator), {}, "rewardBasedVideo") {}

void RewardBasedVideoAd::Load(const AdRequest& request, std::string adUnit) {
  if (state_ != AdState::Idle) return;
  // Set only after the state check, so an ignored call leaves the ad unit of the current load
  // alone.
  adUnit_ = std::move(adUnit);
  StartLoad(request);
}

void RewardBasedVideoAd::Show() {
  auto self = std::static_pointer_cast<RewardBasedVideoAd>(shared_from_this());
  // `reward` is read when the video ends, not when it starts, so a change made meanwhile counts.
  const bool shown = ShowLoaded(AdFormat::RewardedVideo, [self](bool finished) {
    auto simulator = self->Simulator();
    if (finished && simulator)
      self->onAdRewarded.Raise(simulator->GetEngine(), "rewardBasedVideo.onAdRewarded",
                               self->reward);
  });
  if (shown) PostRaise(onAdStarted, "onAdStarted");
}

// --- The kit -----------------------------------------------------------------------------------

PrimaryAdKit::PrimaryAdKit(std::shared_ptr<AdSimulator> simulator)
    : simulator_(std::move(simulator)),
      rewarded_(std::make_shared<RewardBasedVideoAd>(simulator_)) {}

void PrimaryAdKit::Initialize(std::string appId) {
  // An empty identifier returns before the assignment, so one set earlier stays.
  if (appId.empty()) {
    simulator_->GetEngine().GetLog().Error("primary ad kit: initialised without an app id");
    return;
  }
  appId_ = std::move(appId);
}

std::shared_ptr<BannerView> PrimaryAdKit::CreateBanner(std::string adUnit, AdSize size,
                                                       AdPosition position) {
  // Destroyed banners leave the list only here; until then the other methods have to pass over
  // them.
  std::erase_if(banners_, [](const auto& banner) { return banner->State() == AdState::Destroyed; });
  banners_.push_back(std::make_shared<BannerView>(simulator_, std::move(adUnit), size, position));
  return banners_.back();
}

std::shared_ptr<InterstitialAd> PrimaryAdKit::CreateInterstitial(std::string adUnit) {
  return std::make_shared<InterstitialAd>(simulator_, std::move(adUnit));
}

std::vector<std::shared_ptr<BannerView>> PrimaryAdKit::Banners() const {
  std::vector<std::shared_ptr<BannerView>> live;
  for (const auto& banner : banners_)
    if (banner->State() != AdState::Destroyed) live.push_back(banner);
  return live;
}

bool PrimaryAdKit::BannerShown() const {
  return std::any_of(banners_.begin(), banners_.end(),
                     [](const auto& banner) { return banner->IsShown(); });
}

bool PrimaryAdKit::TapBanner() {
  for (auto banner = banners_.rbegin(); banner != banners_.rend(); ++banner)
    if ((*banner)->IsShown()) return (*banner)->Tap();
  return false;
}

}  // namespace thumparo
