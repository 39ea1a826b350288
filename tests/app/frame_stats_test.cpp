#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace thumparo {
namespace {

TEST(FrameStats, CountsTheFramesAfterTheWarmUpAndTheScalesOverThem) {
  FrameStats stats(1.0);
  // One second at 4 frames a second and full scale, then two at 64 a second, scaled.
  for (int i = 0; i < 4; ++i) stats.AddFrame(0.25, 1.0f);
  for (int i = 0; i < 128; ++i) stats.AddFrame(1.0 / 64, i < 64 ? 0.6f : 0.55f);
  EXPECT_EQ(
      stats.Line(),
      "frame stats: fps 64.0 scale 0.55 (lowest 0.55, highest 0.60) over 128 frames in 2.00 s "
      "after the first 1.0 s\n");
}

TEST(FrameStats, ARunThatEndsInItsWarmUpSaysNoFrameCame) {
  FrameStats stats(2.0);
  stats.AddFrame(0.5, 1.0f);
  stats.AddFrame(-1, 1.0f);  // a clock that went back counts for nothing
  EXPECT_EQ(stats.Line(),
            "frame stats: fps 0.0 scale 0.00 (lowest 0.00, highest 0.00) over 0 frames in 0.00 s "
            "after the first 2.0 s\n");
}

}  // namespace
}  // namespace thumparo
