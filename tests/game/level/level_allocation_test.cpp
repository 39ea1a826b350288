// A running level allocates nothing in its steady frames, its events included: once the first
// stretch of track has warmed the engine's lists, the player gathering crowd members and
// diamonds (contacts, calls by name, sequences, sounds, tweens, members switched off) must not
// touch the heap. This file counts every operator new of the test program meanwhile.
#include <gtest/gtest.h>

#include "platform/ads/ad_networks.h"
#include "platform/prefs/preferences_store.h"
#include "support/allocation_counter.h"
#include "tiny_level.h"

namespace thumparo::testing {
namespace {

// Twenty steps of the player's own colour with a diamond each, a wrong colour every fourth.
void LayGatheringTrack(TinyLevel& level) {
  for (int i = 0; i < 20; ++i) {
    const float z = 6.0f + 3.0f * static_cast<float>(i);
    level.AddMember("Pink", Vec3(0, 1, z));
    level.AddDiamond(Vec3(0, 1, z + 1.5f));
    if (i % 4 == 3) level.AddMember("Green", Vec3(0, 1, z + 0.7f));
  }
}

TEST(LevelAllocationTest, GatheringCrowdsAndDiamondsAllocatesNothing) {
  TinyLevelOptions options;
  options.toObtainPowerUp = 1000;  // the rainbow would give the player a material of its own
  TinyLevel level(options);
  LayGatheringTrack(level);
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

// From the tap to the end of the track, with nothing of the engine warmed up: the first crowd
// member and diamond, the crown put on (a body and colliders entering the running level), the
// player's colour flashes and, with the rainbow, its material switched and back. What a fresh
// engine still allocates in a run is left out by the set-up: the adverts' loads and their log
// lines are done before the tap, the store already holds the diamond count (a returning
// player's does), and an earlier run has grown the process's pool of sequence frames.
class WholeRunAllocationTest : public ::testing::TestWithParam<bool> {};

void PlayTinyRun(bool rainbow, bool count) {
  TinyLevelOptions options;
  options.toObtainPowerUp = rainbow ? 6 : 1000;
  TinyLevel level(options);
  LayGatheringTrack(level);
  level.engine.GetPrefs().SetInt("TotalDiamonds", 0);
  level.Settle();
  level.engine.GetAds().FinishLoadsNow();
  level.Frames(1);
  level.inGame->TapToStart();
  const auto z = [&] { return level.player->GetTransform().Position().z; };
  const AllocationCounter counting;
  int frames = 0;
  while (z() < 63 && frames < 1200) {
    level.Frames(1);
    ++frames;
  }
  if (!count) return;
  EXPECT_EQ(counting.Count(), 0) << "over " << frames << " frames";
  EXPECT_GT(level.gm->partnersCount, 10) << "crowd members were gathered";
  EXPECT_TRUE(level.player->crown && level.player->crown->Object().ActiveSelf());
}

TEST_P(WholeRunAllocationTest, AllocatesNothingFromTheFirstFrame) {
  PlayTinyRun(GetParam(), false);
  PlayTinyRun(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Rainbow, WholeRunAllocationTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "WithRainbow" : "WithoutRainbow"; });

}  // namespace
}  // namespace thumparo::testing
