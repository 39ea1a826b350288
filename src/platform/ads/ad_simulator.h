// The clock, the queue and the screen that both simulated advert kits share.
//
// Loads: a request decides at once, by the seeded draw, whether it will fill; its completion
// runs from Step() once the load delay of real time has passed. Posted events run in the next
// Step(), in the order posted; an event posted while Step() runs waits for the following one. So
// nothing a kit reports ever happens inside the call that caused it.
//
// The screen: one full-screen advert at a time (the overlay). It ends by itself after
// showSeconds of real time (finished), or when the player closes it once it is closable
// (not finished). A second advert asked to show meanwhile is refused.
//
// Step() order: posted events, then due loads (by due time, then request order), then the
// overlay's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "platform/settings/settings.h"

namespace thumparo {

class Engine;

enum class AdNetwork { Primary, Secondary };
enum class AdFormat { Interstitial, RewardedVideo };

// A full-screen advert on the screen, as the front end draws it.
struct AdOverlay {
  AdFormat format = AdFormat::Interstitial;
  AdNetwork network = AdNetwork::Primary;
  double secondsLeft = 0;
  bool closable = false;  // the close button is offered
  bool test = false;      // a test advert (a test request or test mode)
};

class AdSimulator {
 public:
  AdSimulator(Engine& engine, AdSimulationSettings settings, uint64_t seed);

  Engine& GetEngine() const { return engine_; }
  AdSimulationSettings& Settings() { return settings_; }
  void Seed(uint64_t seed) { random_.seed(seed); }

  void Post(std::function<void()> event);
  // `canFill` false: the request is bad and fails whatever the draw says.
  void StartLoad(std::function<void(bool filled)> done, bool canFill = true);
  // Makes every pending load due now (it still completes from the next Step).
  void FinishLoadsNow();

  const std::optional<AdOverlay>& Overlay() const { return overlay_; }
  // When the overlay showing now came up, on the adverts' clock (Now()).
  double OverlayShownAt() const { return shownAt_; }
  // The adverts' clock: the engine's real time, in seconds.
  double Now() const;
  // Puts an advert on the screen; false (and nothing happens) while another one is shown.
  // `ended(finished)` runs from Step; `tapped` when the player taps the advert.
  bool ShowOverlay(AdOverlay overlay, std::function<void(bool finished)> ended,
                   std::function<void()> tapped);
  // The player's close button: false unless an advert is shown and closable.
  bool CloseOverlay();
  // The player taps the advert: false when none is shown.
  bool TapOverlay();

  void Step();

 private:
  struct Load {
    double due;
    uint64_t order;
    bool filled;
    std::function<void(bool)> done;
  };

  void RefreshOverlay(double now);

  Engine& engine_;
  AdSimulationSettings settings_;
  std::mt19937_64 random_;
  std::vector<std::function<void()>> posted_;
  std::vector<Load> loads_;
  // The step under way; kept so a frame with loads waiting allocates nothing.
  std::vector<std::function<void()>> posting_;
  std::vector<Load> dueLoads_;
  uint64_t nextOrder_ = 0;

  std::optional<AdOverlay> overlay_;
  double shownAt_ = 0;
  std::function<void(bool)> ended_;
  std::function<void()> tapped_;
};

}  // namespace thumparo
