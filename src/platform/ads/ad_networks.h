// The two simulated advert network kits. The engine calls Step() at the start of every frame;
// that is where loads complete and the kits' events reach the game, on the main thread.
//
// Loads take settings.adSimulation.loadDelaySeconds of real time and fill with its fillRate,
// drawn from a random source seeded from the engine's, so a run replays. A shown full-screen
// advert is the overlay: the front end draws it with its countdown and, once closable, a
// close button; headless it closes by itself after showSeconds of real time. Tests steer the
// simulation through Simulation() (read at each request and show), FinishLoadsNow(), the
// player's actions and the kits' ForceLoaded / ForceReady.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ads/ad_simulator.h"
#include "platform/ads/primary_ad_kit.h"
#include "platform/ads/secondary_ad_kit.h"

namespace thumparo {

class Engine;

class AdNetworks {
 public:
  explicit AdNetworks(Engine& engine);
  ~AdNetworks();
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  void Step();

  PrimaryAdKit& Primary() { return *primary_; }
  SecondaryAdKit& Secondary() { return *secondary_; }

  // What the front end draws: the full-screen advert, if one is up.
  const std::optional<AdOverlay>& Overlay() const { return simulator_->Overlay(); }
  bool OverlayShown() const { return Overlay().has_value(); }
  bool BannerShown() const { return primary_->BannerShown(); }

  // The player's actions on the overlay (the front end's close button and taps, or a test).
  bool CloseOverlay() { return simulator_->CloseOverlay(); }
  bool TapAdvert() { return simulator_->TapOverlay(); }

  // An overlay that has just come up takes no press that began before it did, nor any in its
  // first kOverlaySettleSeconds: those are the player's taps on the game (a fight's punches)
  // that the advert arrived under, not taps on the advert. Front ends ask this with the time
  // the press began (Now() then) before a press may close or tap the overlay; a press it
  // refuses is swallowed whole, its moves and release included.
  static constexpr double kOverlaySettleSeconds = 0.5;
  double Now() const { return simulator_->Now(); }
  bool OverlayTakesPress(double pressBeganAt) const;

  // Test control.
  AdSimulationSettings& Simulation() { return simulator_->Settings(); }
  void FinishLoadsNow() { simulator_->FinishLoadsNow(); }
  void Seed(uint64_t seed) { simulator_->Seed(seed); }

 private:
  std::shared_ptr<AdSimulator> simulator_;
  std::unique_ptr<PrimaryAdKit> primary_;
  std::unique_ptr<SecondaryAdKit> secondary_;
};

}  // namespace thumparo
