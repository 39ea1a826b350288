#include "platform/core/time.h"

#include <algorithm>

namespace thumparo {

void Time::Advance(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  realTime += realDelta;
  unscaledFrameTime = static_cast<float>(std::min(realDelta, static_cast<double>(kMaxFrameTime)));
  frameTime = unscaledFrameTime * std::max(0.0f, timeScale);
  unscaledTime += unscaledFrameTime;
  time += frameTime;
  // A steady frame rate gives a smoothed time equal to the frame time, which keeps headless runs
  // exact; the first frame seeds the average instead of easing in from zero.
  smoothedFrameTime =
      frameCount == 0 ? frameTime : smoothedFrameTime + (frameTime - smoothedFrameTime) * 0.2f;
  ++frameCount;
}

}  // namespace thumparo
