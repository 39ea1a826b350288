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

// From the tap to the end of the track in a fresh engine, with nothing warmed up: the first crowd
// member and diamond (the first write of the diamond count to a fresh store), the crown put on
// (a body and colliders entering the running level), the player's colour flashes and, with the
// rainbow, its material switched and back and the screen's flash; and meanwhile the adverts'
// loads end, filled or not, with the lines their handlers write.
struct WholeRunCase {
  const char* name;
  bool rainbow;
  double fillRate;  // the adverts'
};

class WholeRunAllocationTest : public ::testing::TestWithParam<WholeRunCase> {};

int AdvertLines(const Log& log) {
  int lines = 0;
  for (const LogLine& line : log.Lines())
    lines += line.text.find("event received") != line.text.npos;
  return lines;
}

TEST_P(WholeRunAllocationTest, AllocatesNothingFromTheFirstFrame) {
  TinyLevelOptions options;
  options.toObtainPowerUp = GetParam().rainbow ? 6 : 1000;
  TinyLevel level(options);
  level.engine.GetAds().Simulation().fillRate = GetParam().fillRate;
  LayGatheringTrack(level);
  level.Settle();
  ASSERT_FALSE(level.engine.GetPrefs().HasKey(level.gm->savedData->totalDimaonds));
  const int advertLinesBefore = AdvertLines(level.engine.GetLog());
  level.inGame->TapToStart();
  const auto z = [&] { return level.player->GetTransform().Position().z; };
  const AllocationCounter counting;
  int frames = 0;
  while (z() < 63 && frames < 1200) {
    level.Frames(1);
    ++frames;
  }
  EXPECT_EQ(counting.Count(), 0) << "over " << frames << " frames";
  EXPECT_GT(level.gm->partnersCount, 10) << "crowd members were gathered";
  EXPECT_TRUE(level.player->crown && level.player->crown->Object().ActiveSelf());
  EXPECT_TRUE(level.engine.GetPrefs().HasKey(level.gm->savedData->totalDimaonds));
  EXPECT_GT(AdvertLines(level.engine.GetLog()), advertLinesBefore)
      << "the adverts' loads ended during the run";
}

INSTANTIATE_TEST_SUITE_P(Runs, WholeRunAllocationTest,
                         ::testing::Values(WholeRunCase{"AdvertsFilled", false, 1.0},
                                           WholeRunCase{"AdvertsUnfilled", false, 0.0},
                                           WholeRunCase{"WithRainbowAdvertsFilled", true, 1.0},
                                           WholeRunCase{"WithRainbowAdvertsUnfilled", true, 0.0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo::testing
