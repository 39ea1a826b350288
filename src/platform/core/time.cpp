#include "platform/core/time.h"

#include <algorithm>

namespace thumparo {

void Time::Advance(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  realTime += realDelta;
  unscaledFrameTime = static_cast<float>(std::min(realDelta, static_cast<double>(kMaxFrameTime)));
  const float paced = unscaledFrameTime * std::max(0.0f, timeScale);
  const float effect = std::max(0.0f, effectScale);
  frameTime = paced * effect;
  unscaledTime += unscaledFrameTime;
  pacedShare_ += std::min(effect, 1.0f);
  if (pacedShare_ + static_cast<float>(kEpsilon) >= 1) {
    pacedShare_ = std::max(0.0f, pacedShare_ - 1);
    pacedRealTime += realDelta;
  }
  time += frameTime;
  // A steady frame rate gives a smoothed time equal to the frame time, which keeps headless runs
  // exact; the first frame seeds the average instead of easing in from zero.
  pacedAverage_ = frameCount == 0 ? paced : pacedAverage_ + (paced - pacedAverage_) * 0.2f;
  smoothedFrameTime = pacedAverage_ * effect;
  ++frameCount;
}

}  // namespace thumparo
