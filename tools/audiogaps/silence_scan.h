// Gaps in a recording of the game's sound: runs of frames in which every channel is exactly 0,
// at least `minFrames` long, between the first frame that sounds and the last. The tune never
// rests on an exact 0 for long, so such a run is sound the device was not given in time. Silence
// before the first sound and after the last is not a gap.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace thumparo::audiogaps {

struct Gap {
  int64_t firstFrame = 0;
  int64_t frames = 0;
};

struct Scan {
  int64_t frames = 0;  // whole frames in the recording
  std::vector<Gap> gaps;
  int64_t silentFrames() const;
  int64_t longestFrames() const;
};

Scan FindGaps(std::span<const float> interleaved, int channels, int64_t minFrames);

}  // namespace thumparo::audiogaps
