#include "platform/ads/ad_simulator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/move_out.h"

namespace thumparo {

namespace {

// Real time is summed frame by frame; this absorbs its rounding.
constexpr double kTimeEpsilon = 1e-6;
constexpr size_t kRoom = 16;

}  // namespace

AdSimulator::AdSimulator(Engine& engine, AdSimulationSettings settings, uint64_t seed)
    : engine_(engine), settings_(settings), random_(seed) {
  // Every kind of advert loading at once, its result and a few posted events, without allocating.
  loads_.reserve(kRoom);
  dueLoads_.reserve(kRoom);
  posted_.reserve(kRoom);
  posting_.reserve(kRoom);
}

double AdSimulator::Now() const {
  return engine_.GetTime().realTime;
}

void AdSimulator::Post(std::function<void()> event) {
  posted_.push_back(std::move(event));
}

void AdSimulator::StartLoad(std::function<void(bool filled)> done, bool canFill) {
  // Always draw, so a bad request does not shift the fills of the ones after it.
  const double draw = static_cast<double>(random_() >> 11) * 0x1.0p-53;
  // The draw is at least 0 and below 1, so a fill rate of 0 fills nothing; at 0.25 a draw of 0.2
  // fills and one of 0.25 does not.
  const bool filled = canFill && (settings_.fillRate >= 1 || draw < settings_.fillRate);
  const double due = Now() + std::max(settings_.loadDelaySeconds, 0.0);
  loads_.push_back({due, nextOrder_++, filled, std::move(done)});
}

void AdSimulator::FinishLoadsNow() {
  // Due times are only ever lowered: an overdue load keeps its earlier time, and the others tie
  // and fall back to request order.
  for (Load& load : loads_) load.due = std::min(load.due, Now());
}

bool AdSimulator::ShowOverlay(AdOverlay overlay, std::function<void(bool finished)> ended,
                              std::function<void()> tapped) {
  if (overlay_) return false;
  overlay_ = overlay;
  shownAt_ = Now();
  ended_ = std::move(ended);
  tapped_ = std::move(tapped);
  RefreshOverlay(shownAt_);
  return true;
}

bool AdSimulator::CloseOverlay() {
  if (!overlay_ || !overlay_->closable) return false;
  overlay_.reset();
  tapped_ = {};
  // The callback moves into the queued event, so another advert may set ended_ before this one
  // reports.
  Post([ended = std::move(ended_)] {
    if (ended) ended(false);
  });
  ended_ = {};
  return true;
}

bool AdSimulator::TapOverlay() {
  if (!overlay_) return false;
  // Copied rather than moved, since the player may tap the same advert again.
  if (tapped_) Post(tapped_);
  return true;
}

void AdSimulator::RefreshOverlay(double now) {
  const double shownFor = now - shownAt_;
  overlay_->secondsLeft = std::max(settings_.showSeconds - shownFor, 0.0);
  overlay_->closable = shownFor + kTimeEpsilon >= settings_.closableAfterSeconds;
}

void AdSimulator::Step() {
  const double now = Now();

  posting_.swap(posted_);
  for (auto& event : posting_) engine_.RunGuarded("advert event", event);
  posting_.clear();

  // The due loads move out; the others close up in their order.
  MoveOutIf(loads_, dueLoads_, [now](const Load& load) { return load.due <= now + kTimeEpsilon; });
  std::sort(dueLoads_.begin(), dueLoads_.end(), [](const Load& a, const Load& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Load& load : dueLoads_) engine_.RunGuarded("advert load", [&] { load.done(load.filled); });
  dueLoads_.clear();

  if (!overlay_) return;
  RefreshOverlay(now);
  if (overlay_->secondsLeft > kTimeEpsilon) return;
  auto ended = std::move(ended_);
  ended_ = {};
  tapped_ = {};
  overlay_.reset();
  if (ended) engine_.RunGuarded("advert end", [&] { ended(true); });
}

}  // namespace thumparo
