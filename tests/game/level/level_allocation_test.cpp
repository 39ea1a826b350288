// A running level allocates nothing in its steady frames, its events included: once the first
// stretch of track has warmed the engine's lists, the player gathering crowd members and
// diamonds (contacts, calls by name, sequences, sounds, tweens, members switched off) must not
// touch the heap. This file counts every operator new of the test program meanwhile.
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "tiny_level.h"

namespace thumparo::testing {
namespace {

TEST(LevelAllocationTest, GatheringCrowdsAndDiamondsAllocatesNothing) {
  TinyLevelOptions options;
  options.toObtainPowerUp = 1000;  // the rainbow would give the player a material of its own
  TinyLevel level(options);
  for (int i = 0; i < 20; ++i) {
    const float z = 6.0f + 3.0f * static_cast<float>(i);
    level.AddMember("Pink", Vec3(0, 1, z));
    level.AddDiamond(Vec3(0, 1, z + 1.5f));
    if (i % 4 == 3) level.AddMember("Green", Vec3(0, 1, z + 0.7f));
  }
  level.Start();
  const auto z = [&] { return level.player->GetTransform().Position().z; };
  while (z() < 33) level.Frames(1);  // the first half warms everything up

  const int membersBefore = level.gm->partnersCount;
  const int diamondsBefore = level.gm->diamondsCount;
  const int soundsBefore = level.PlaysOf("diamondCollecting");
  const AllocationCounter counting;
  int frames = 0;
  while (z() < 63 && frames < 600) {
    level.Frames(1);
    ++frames;
  }
  EXPECT_EQ(counting.Count(), 0) << "over " << frames << " frames";
  EXPECT_GT(level.gm->partnersCount, membersBefore) << "crowd members were gathered";
  EXPECT_GT(level.gm->diamondsCount, diamondsBefore) << "diamonds were picked up";
  EXPECT_GT(level.PlaysOf("diamondCollecting"), soundsBefore);
}

}  // namespace
}  // namespace thumparo::testing
