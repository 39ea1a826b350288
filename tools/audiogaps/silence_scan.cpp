/*
 * Walks the interleaved samples once, frame by frame, and records a silent run only when a later
 * sounding frame closes it; the two totals are worked out from the recorded gaps on each call.
 */
#include "audiogaps/silence_scan.h"

#include <algorithm>

namespace thumparo::audiogaps {

int64_t Scan::silentFrames() const {
  int64_t total = 0;
  for (const Gap& gap : gaps) total += gap.frames;
  return total;
}

int64_t Scan::longestFrames() const {
  int64_t longest = 0;
  for (const Gap& gap : gaps) longest = std::max(longest, gap.frames);
  return longest;
}

Scan FindGaps(std::span<const float> interleaved, int channels, int64_t minFrames) {
  Scan scan;
  if (channels < 1) return scan;
  const auto width = static_cast<size_t>(channels);
  // Integer division drops an incomplete last frame: 7 samples in 2 channels make 3 frames.
  scan.frames = static_cast<int64_t>(interleaved.size() / width);
  const auto silent = [&](int64_t frame) {
    const auto at = interleaved.begin() + static_cast<std::ptrdiff_t>(frame) * channels;
    return std::all_of(at, at + channels, [](float sample) { return sample == 0.0f; });
  };
  int64_t runStart = -1;  // the start of the silence being walked, after the first sound
  bool sounded = false;
  for (int64_t frame = 0; frame < scan.frames; ++frame) {
    if (silent(frame)) {
      if (sounded && runStart < 0) runStart = frame;
      continue;
    }
    // Sound at frame 0, silence at 1 to 3 and sound at 4 give {1, 3} when minFrames is 3 or less.
    if (runStart >= 0 && frame - runStart >= std::max<int64_t>(minFrames, 1))
      scan.gaps.push_back({runStart, frame - runStart});
    runStart = -1;
    sounded = true;
  }
  return scan;
}

}  // namespace thumparo::audiogaps
