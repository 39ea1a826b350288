/*
 * Adds up frame times and scene scales once the warm-up is past, and formats the totals as one
 * line.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace thumparo {

void FrameStats::AddFrame(double seconds, float sceneScale) {
  // Written as a negated test so that NaN is dropped along with negative times.
  if (!(seconds >= 0)) return;
  // Tested before the addition: with a 2 s warm-up, a 0.5 s frame starting at 1.8 s is left out.
  const bool afterWarmUp = elapsed_ >= warmUp_;  // the frame started after it
  elapsed_ += seconds;
  if (!afterWarmUp) return;
  counted_ += seconds;
  lowest_ = frames_ == 0 ? sceneScale : std::min(lowest_, sceneScale);
  highest_ = frames_ == 0 ? sceneScale : std::max(highest_, sceneScale);
  last_ = sceneScale;
  ++frames_;
}

std::string FrameStats::Line() const {
  const double fps = counted_ > 0 ? static_cast<double>(frames_) / counted_ : 0;
  char line[200];
  std::snprintf(line, sizeof line,
                "frame stats: fps %.1f scale %.2f (lowest %.2f, highest %.2f) over %ld frames in "
                "%.2f s after the first %.1f s\n",
                fps, last_, lowest_, highest_, frames_, counted_, warmUp_);
  return line;
}

}  // namespace thumparo
