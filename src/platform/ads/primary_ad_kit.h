// The primary advert network's kit, simulated: a banner view, interstitials and the single
// shared rewarded video, each loaded with an AdRequest.
//
// Each advert object loads idle -> loading -> loaded; showing uses the loaded advert up, so the
// object is idle again (and may load the next one) while its advert is on the screen. Load()
// while loading or loaded is ignored; Show() does something only when loaded and no other
// full-screen advert is up. A load ends in onAdLoaded or onAdFailedToLoad(message) after the
// simulated delay ("No fill" when the draw says so; "Invalid request: ..." for an empty ad unit or
// a bad request). Showing raises onAdOpening (the rewarded video then onAdStarted); when the advert
// has run its time, the rewarded video raises onAdRewarded, then every kind onAdClosed. A
// player closing early gets onAdClosed alone; tapping the advert raises onAdLeavingApplication.
// A loaded banner is on the screen until destroyed. Events come from AdNetworks::Step only (see
// ad_event.h). Identifiers are kept, never logged.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_simulator.h"

namespace thumparo {

struct AdSize {
  int width = 0;
  int height = 0;
};
inline constexpr AdSize kFullBannerSize{468, 60};

enum class AdPosition { Top, Bottom, Center };
enum class AdState { Idle, Loading, Loaded, Destroyed };

struct AdReward {
  std::string type;
  double amount = 0;
};

// The events every primary-network advert raises.
struct PrimaryAdEvents {
  AdEvent<> onAdLoaded;
  AdEvent<std::string> onAdFailedToLoad;
  AdEvent<> onAdOpening;
  AdEvent<> onAdClosed;
  AdEvent<> onAdLeavingApplication;
};

// A primary-network advert's load cycle; the concrete kinds add how they show.
class PrimaryAd : public PrimaryAdEvents, public std::enable_shared_from_this<PrimaryAd> {
 public:
  PrimaryAd(std::weak_ptr<AdSimulator> simulator, std::string adUnit, const char* kind);
  virtual ~PrimaryAd() = default;

  AdState State() const { return state_; }
  bool IsLoaded() const { return state_ == AdState::Loaded; }
  // Its advert is on the screen.
  bool IsShowing() const { return showing_; }
  // Test control: loaded at once (a pending load is dropped); onAdLoaded follows in Step.
  void ForceLoaded();
  // Test control: idle at once, its advert and any pending load dropped; nothing is raised.
  void ForceUnloaded();

 protected:
  void StartLoad(const AdRequest& request);
  void Raise(const AdEvent<>& event, const char* name);
  void PostRaise(const AdEvent<>& event, const char* name);
  std::shared_ptr<AdSimulator> Simulator() const { return simulator_.lock(); }

  std::string adUnit_;
  // Shows the loaded advert as the overlay; `ended(finished)` runs once it is gone.
  bool ShowLoaded(AdFormat format, std::function<void(bool finished)> ended);

  AdState state_ = AdState::Idle;
  bool showing_ = false;
  bool test_ = false;

 private:
  void LoadDone(uint64_t ticket, bool filled, const std::string& failure);
  // An event's label ("banner.onAdLoaded"), made without the heap.
  struct EventLabel {
    std::array<char, 64> text{};
    size_t length = 0;
    std::string_view View() const { return {text.data(), length}; }
  };
  EventLabel Label(const char* name) const;

  std::weak_ptr<AdSimulator> simulator_;
  const char* kind_;
  uint64_t ticket_ = 0;
};

class BannerView final : public PrimaryAd {
 public:
  BannerView(std::weak_ptr<AdSimulator> simulator, std::string adUnit, AdSize size,
             AdPosition position);

  void Load(const AdRequest& request);
  void Destroy();
  bool IsShown() const { return state_ == AdState::Loaded; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  // The player taps the banner: opening, leaving the application, closed.
  bool Tap();

 private:
  AdSize size_;
  AdPosition position_;
};

class InterstitialAd final : public PrimaryAd {
 public:
  InterstitialAd(std::weak_ptr<AdSimulator> simulator, std::string adUnit);
  void Load(const AdRequest& request);
  void Show();
};

class RewardBasedVideoAd final : public PrimaryAd {
 public:
  explicit RewardBasedVideoAd(std::weak_ptr<AdSimulator> simulator);

  AdEvent<> onAdStarted;
  AdEvent<AdReward> onAdRewarded;
  // What the network grants for a video watched to the end.
  AdReward reward{"coins", 10};

  void Load(const AdRequest& request, std::string adUnit);
  void Show();
};

class PrimaryAdKit {
 public:
  explicit PrimaryAdKit(std::shared_ptr<AdSimulator> simulator);

  // An empty app identifier is an error line; loads work either way.
  void Initialize(std::string appId);
  bool Initialized() const { return !appId_.empty(); }

  std::shared_ptr<BannerView> CreateBanner(std::string adUnit, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnit);
  const std::shared_ptr<RewardBasedVideoAd>& RewardBasedVideo() const { return rewarded_; }

  // Banner views not destroyed, oldest first; a later one lies on top.
  std::vector<std::shared_ptr<BannerView>> Banners() const;
  bool BannerShown() const;
  // The player taps the topmost shown banner; false when none is shown.
  bool TapBanner();

 private:
  std::shared_ptr<AdSimulator> simulator_;
  std::string appId_;
  std::shared_ptr<RewardBasedVideoAd> rewarded_;
  std::vector<std::shared_ptr<BannerView>> banners_;
};

}  // namespace thumparo
