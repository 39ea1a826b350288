/*
 * Keeps a table of video placements by name and takes each from loading to ready to shown.
 * Initialize fills the table and starts the loads; Show uses a ready placement up, and the closure
 * that runs when its advert closes starts the next load. Each placement's ticket ties a result to
 * the load that asked for it. The closures hold the kit by plain `this`, so it must still exist
 * when they run.
 */
#include "platform/ads/secondary_ad_kit.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"

namespace thumparo {

SecondaryAdKit::SecondaryAdKit(std::shared_ptr<AdSimulator> simulator)
    : simulator_(std::move(simulator)) {}

void SecondaryAdKit::Initialize(std::string gameId, bool testMode) {
  const bool digits = !gameId.empty() && std::all_of(gameId.begin(), gameId.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  if (!digits) {
    simulator_->GetEngine().GetLog().Error(
        "secondary ad kit: the game id is empty or not a number; no adverts will load");
    return;
  }
  // The first valid call fixes the game id and test mode; later ones only reach the loop below.
  if (!initialized_) {
    initialized_ = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    placements_.try_emplace(kDefaultPlacement);
    placements_.try_emplace(kRewardedPlacement);
  }
  for (auto& [name, placement] : placements_)
    if (!placement.ready && !placement.loading) Load(name);
}

void SecondaryAdKit::Load(const std::string& name) {
  Placement& placement = placements_[name];
  placement.loading = true;
  simulator_->StartLoad([this, name, ticket = ++placement.ticket](bool filled) {
    Placement& loaded = placements_[name];
    if (loaded.ticket != ticket || !loaded.loading) return;
    // A failed fill leaves the placement neither ready nor loading, which is the state
    // Initialize() looks for when it is called again.
    loaded.loading = false;
    loaded.ready = filled;
  });
}

bool SecondaryAdKit::IsReady(std::string_view placement) const {
  const auto found = placements_.find(placement);
  return found != placements_.end() && found->second.ready;
}

bool SecondaryAdKit::Show(std::string_view placementName, ShowOptions options) {
  const auto found = placements_.find(placementName);
  if (found == placements_.end() || !found->second.ready) {
    Report(options.resultCallback, ShowResult::Failed);
    return false;
  }
  // Copied because the closure outlives this call, while `placementName` is only a view of the
  // caller's text.
  const std::string name = found->first;
  const bool rewarded = name == kRewardedPlacement;
  const AdOverlay overlay{rewarded ? AdFormat::RewardedVideo : AdFormat::Interstitial,
                          AdNetwork::Secondary, 0, false, testMode_};
  auto callback = options.resultCallback;
  const bool shown = simulator_->ShowOverlay(
      overlay,
      [this, name, callback](bool finished) {
        if (callback)
          simulator_->GetEngine().RunGuarded("secondary ad kit result", [&] {
            callback(finished ? ShowResult::Finished : ShowResult::Skipped);
          });
        // Loads whether or not there was a callback: the `if` above covers the guarded call alone.
        Load(name);
      },
      {});
  if (!shown) {
    Report(options.resultCallback, ShowResult::Failed);
    return false;
  }
  // Cleared only once the overlay is up, so a refused show leaves the placement ready.
  found->second.ready = false;
  return true;
}

void SecondaryAdKit::Report(const std::function<void(ShowResult)>& callback, ShowResult result) {
  if (callback) simulator_->Post([callback, result] { callback(result); });
}

void SecondaryAdKit::ForceReady(std::string_view placementName, bool ready) {
  Placement& placement = placements_[std::string(placementName)];
  ++placement.ticket;
  placement.loading = false;
  placement.ready = ready;
}

}  // namespace thumparo
