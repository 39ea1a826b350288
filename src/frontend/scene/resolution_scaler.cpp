#include "frontend/scene/resolution_scaler.h"

#include <algorithm>
#include <cmath>

namespace thumparo {

namespace {

constexpr float kHalf = 0.5f;

}  // namespace

ResolutionScaler::ResolutionScaler(const ResolutionScalerOptions& options) : options_(options) {
  options_.step = std::clamp(options_.step, 0.01f, 0.5f);
  options_.lowest = std::clamp(options_.lowest, kHalf, 1.0f);
  options_.highest = std::clamp(options_.highest, options_.lowest, 1.0f);
  options_.window = std::clamp(options_.window, 1, kLongestWindow);
  // Whole steps from the lowest scale up; the highest is the last whole step under it.
  lowestSteps_ = StepsFor(options_.lowest);
  highestSteps_ = std::max(lowestSteps_, StepsFor(options_.highest));
  steps_ = highestSteps_;
}

ResolutionScaler ResolutionScaler::Fixed(float scale) {
  ResolutionScaler fixed;
  fixed.adjusting_ = false;
  fixed.fixedScale_ = std::clamp(scale, kHalf, 1.0f);
  return fixed;
}

int ResolutionScaler::StepsFor(float scale) const {
  // The nearest whole step, so 0.55 / 0.05 lands on 11 and not on 10.999.
  return static_cast<int>(std::lround(scale / options_.step));
}

float ResolutionScaler::Scale() const {
  if (!adjusting_) return fixedScale_;
  return std::clamp(static_cast<float>(steps_) * options_.step, options_.lowest, options_.highest);
}

void ResolutionScaler::Change(int steps) {
  steps_ = std::clamp(steps, lowestSteps_, highestSteps_);
  measured_ = 0;
  skipNext_ = true;  // that frame was drawn at the old scale into a buffer made anew
}

bool ResolutionScaler::AddFrame(double seconds) {
  if (!adjusting_) return false;
  if (holding_ > 0) --holding_;
  if (skipNext_) {
    skipNext_ = false;
    return false;
  }
  if (!(seconds >= 0) || seconds > options_.hitch) return false;
  times_[static_cast<size_t>(measured_++)] = seconds;
  if (measured_ < options_.window) return false;

  const auto end = times_.begin() + measured_;
  const auto middle = times_.begin() + measured_ / 2;
  std::nth_element(times_.begin(), middle, end);
  const double median = *middle;
  measured_ = 0;
  const int before = steps_;
  const double scale = static_cast<double>(steps_) * options_.step;
  const double budget = options_.budget;

  if (median > budget * options_.slowAbove) {
    if (steps_ == lowestSteps_) return false;
    // The pixels grow with the square of the scale: the scale at which this frame would fit.
    const double fits = scale * std::sqrt(budget * options_.fastBelow / median);
    const int fitting = static_cast<int>(std::floor(fits / options_.step + 1e-6));
    if (steppedUpFrom_ >= 0) {
      // The step up did not hold: back to where it came from, and not up there again for a while.
      ceiling_ = steps_;
      holding_ = options_.holdAfterFailedStep;
      Change(steppedUpFrom_);
      steppedUpFrom_ = -1;
      return true;
    }
    Change(std::min(fitting, steps_ - 1));
    return steps_ != before;
  }
  steppedUpFrom_ = -1;  // the last step up held
  if (steps_ == highestSteps_) return false;
  if (holding_ > 0 && steps_ + 1 >= ceiling_) return false;
  const double up = scale + options_.step;
  if (median * (up * up) / (scale * scale) >= budget * options_.fastBelow) return false;
  steppedUpFrom_ = steps_;
  Change(steps_ + 1);
  return true;
}

ScaledSize ScaleSize(int width, int height, float scale) {
  const auto side = [scale](int full) {
    if (full <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(full) * scale)));
  };
  return {side(width), side(height)};
}

}  // namespace thumparo
