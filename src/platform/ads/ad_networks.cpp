#include "platform/ads/ad_networks.h"

#include "platform/core/engine.h"

namespace thumparo {

namespace {

// A seed of our own, taken from a copy of the game's random source: the game's draws stay as
// they are, and a run with another seed sees other fills.
uint64_t AdvertSeed(Engine& engine) {
  Random copy = engine.GetRandom();
  return static_cast<uint64_t>(copy.Range(0, 1 << 30)) ^ 0x9E3779B97F4A7C15ull;
}

}  // namespace

AdNetworks::AdNetworks(Engine& engine)
    : simulator_(std::make_shared<AdSimulator>(engine, engine.GetSettings().adSimulation,
                                               AdvertSeed(engine))),
      primary_(std::make_unique<PrimaryAdKit>(simulator_)),
      secondary_(std::make_unique<SecondaryAdKit>(simulator_)) {}

AdNetworks::~AdNetworks() = default;

bool AdNetworks::OverlayTakesPress(double pressBeganAt) const {
  // The adverts' clock is summed frame by frame: a little slack for its rounding.
  constexpr double kSlack = 1e-6;
  return OverlayShown() &&
         pressBeganAt + kSlack >= simulator_->OverlayShownAt() + kOverlaySettleSeconds;
}

void AdNetworks::Step() {
  simulator_->Step();
}

}  // namespace thumparo
