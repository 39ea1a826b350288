// The secondary advert network's kit, simulated: videos addressed by placement name.
//
// Initialize(gameId, testMode) starts loading the default and the rewarded placement; a
// game id that is empty or not all digits is an error line and nothing loads. Calling it again
// loads whatever placement is neither ready nor loading (after a failed fill, say); a shown
// placement loads again by itself once its advert closes. Show(placement, options) puts a
// ready placement's video on the screen; its result callback gets Finished when the video has
// run its time, Skipped when the player closed it early, and Failed when the placement was not
// ready, is unknown, or another advert was on the screen; Show() itself returns whether the video
// went on the screen. Results come from AdNetworks::Step, never from inside Show(). Identifiers are
// kept, never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/ad_simulator.h"

namespace thumparo {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class SecondaryAdKit {
 public:
  static constexpr const char* kDefaultPlacement = "defaultVideo";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  explicit SecondaryAdKit(std::shared_ptr<AdSimulator> simulator);

  void Initialize(std::string gameId, bool testMode);
  bool IsInitialized() const { return initialized_; }

  bool IsReady() const { return IsReady(kDefaultPlacement); }
  bool IsReady(std::string_view placement) const;
  bool Show() { return Show(kDefaultPlacement, {}); }
  bool Show(std::string_view placement, ShowOptions options = {});

  // Test control: a placement ready (or not) at once, known or not; a pending load is dropped.
  void ForceReady(std::string_view placement, bool ready);

 private:
  struct Placement {
    bool ready = false;
    bool loading = false;
    uint64_t ticket = 0;
  };

  void Load(const std::string& name);
  void Report(const std::function<void(ShowResult)>& callback, ShowResult result);

  std::shared_ptr<AdSimulator> simulator_;
  std::string gameId_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::map<std::string, Placement, std::less<>> placements_;
};

}  // namespace thumparo
