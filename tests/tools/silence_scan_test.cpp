#include "audiogaps/silence_scan.h"

#include <gtest/gtest.h>

#include <vector>

namespace thumparo::audiogaps {
namespace {

// Stereo frames from a pattern: '#' sounds, '.' is silence on both channels, 'l' sounds on the
// left channel only (not silence).
std::vector<float> Frames(const char* pattern) {
  std::vector<float> samples;
  for (const char* c = pattern; *c; ++c) {
    samples.push_back(*c == '.' ? 0.0f : 0.5f);
    samples.push_back(*c == '#' ? -0.25f : 0.0f);
  }
  return samples;
}

TEST(SilenceScanTest, CountsRunsBetweenTheFirstAndLastSoundOfAtLeastTheLength) {
  const std::vector<float> samples = Frames("...#..#l...#.#....");
  const Scan scan = FindGaps(samples, 2, 2);
  EXPECT_EQ(scan.frames, 18);
  ASSERT_EQ(scan.gaps.size(), 2u);  // the lead-in, the single frame and the tail are not gaps
  EXPECT_EQ(scan.gaps[0].firstFrame, 4);
  EXPECT_EQ(scan.gaps[0].frames, 2);
  EXPECT_EQ(scan.gaps[1].firstFrame, 8);
  EXPECT_EQ(scan.gaps[1].frames, 3);
  EXPECT_EQ(scan.silentFrames(), 5);
  EXPECT_EQ(scan.longestFrames(), 3);
  EXPECT_TRUE(FindGaps(Frames("......"), 2, 1).gaps.empty());
}

}  // namespace
}  // namespace thumparo::audiogaps
