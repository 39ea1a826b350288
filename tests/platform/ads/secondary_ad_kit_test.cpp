/*
 * Checks when the secondary kit's placements become ready and what its show callback reports.
 * Initialize starts the loads, frames complete them, and Show takes a placement together with an
 * optional callback. The result arrives in a later frame, whether the video finished, was skipped
 * or could not start. The kit shares the overlay with the primary kit, which is how a primary
 * interstitial can block it.
 */
#include "platform/ads/secondary_ad_kit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "ad_test_support.h"

namespace thumparo {
namespace {

using testing::AdsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kRewarded = SecondaryAdKit::kRewardedPlacement;

TEST(SecondaryAdKitTest, PlacementsBecomeReadyAfterTheLoadDelay) {
  AdsFixture ads;
  SecondaryAdKit& kit = ads.Secondary();
  EXPECT_FALSE(kit.IsReady());
  kit.Initialize("1234567", false);
  ads.Frames(29);
  EXPECT_FALSE(kit.IsReady());
  EXPECT_FALSE(kit.IsReady(kRewarded));
  ads.Frames(1);
  EXPECT_TRUE(kit.IsReady());
  EXPECT_TRUE(kit.IsReady(kRewarded));
  // A placement the kit does not know is simply not ready; asking is no error.
  EXPECT_FALSE(kit.IsReady("somewhereElse"));
}

TEST(SecondaryAdKitTest, AFailedFillLoadsAgainOnTheNextStart) {
  AdsFixture ads;
  SecondaryAdKit& kit = ads.Secondary();
  ads.Simulation().fillRate = 0;
  kit.Initialize("1234567", false);
  ads.Frames(60);
  EXPECT_FALSE(kit.IsReady(kRewarded));
  ads.Simulation().fillRate = 1;
  // A repeated Initialize is not ignored: it starts the failed load again, under the fill rate now
  // set, and 30 frames later the placement is ready.
  kit.Initialize("1234567", false);
  ads.Frames(30);
  EXPECT_TRUE(kit.IsReady(kRewarded));
}

// Steers the set-up of a case. RunsItsTime and UnknownPlacement have no branch of their own; the
// placement in the row makes the difference.
enum class Ending { RunsItsTime, PlayerCloses, NotReady, UnknownPlacement, ScreenTaken };

struct ResultCase {
  const char* name;
  Ending ending;
  const char* placement;
  std::vector<std::string> results;
};
void PrintTo(const ResultCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class SecondaryResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(SecondaryResultTest, TheCallbackTellsHowTheVideoEnded) {
  const ResultCase& result = GetParam();
  AdsFixture ads;
  SecondaryAdKit& kit = ads.Secondary();
  kit.Initialize("1234567", false);
  // Without these frames the load is still pending, so Show comes at frame 0 and fails in frame 1.
  if (result.ending != Ending::NotReady) ads.Frames(30);
  if (result.ending == Ending::ScreenTaken) {
    // Not recorded, so its own events stay out of the compared journal. The handle is gone after
    // this block, yet its overlay must go on holding the screen.
    auto interstitial = ads.Primary().CreateInterstitial("unit");
    interstitial->ForceLoaded();
    interstitial->Show();
  }
  const auto named = [&](ShowResult shown) {
    // Indexed by the enum's value, so the order must match ShowResult: 0 is Failed, 1 is Skipped,
    // 2 is Finished.
    static const char* kNames[] = {"Failed", "Skipped", "Finished"};
    ads.Note(kNames[static_cast<int>(shown)]);
  };
  kit.Show(result.placement, {named});
  EXPECT_THAT(ads.journal, IsEmpty());  // never from inside Show
  if (result.ending == Ending::PlayerCloses) {
    ads.Frames(15);
    EXPECT_TRUE(ads.engine.GetAds().CloseOverlay());
  }
  ads.Frames(60);
  EXPECT_EQ(ads.journal, result.results);
}

// The frames add up from the set-up: 30 to load and 60 to show give 90, while closing after 15
// gives 45 and a callback in 46. A Show refused at frame 30 reports in 31.
INSTANTIATE_TEST_SUITE_P(
    Endings, SecondaryResultTest,
    ::testing::Values(ResultCase{"Finished", Ending::RunsItsTime, kRewarded, {"Finished@90"}},
                      ResultCase{"Skipped", Ending::PlayerCloses, kRewarded, {"Skipped@46"}},
                      ResultCase{"DefaultPlacementFinished",
                                 Ending::RunsItsTime,
                                 SecondaryAdKit::kDefaultPlacement,
                                 {"Finished@90"}},
                      ResultCase{"NotReady", Ending::NotReady, kRewarded, {"Failed@1"}},
                      ResultCase{"Unknown", Ending::UnknownPlacement, "bonus", {"Failed@31"}},
                      ResultCase{"ScreenTaken", Ending::ScreenTaken, kRewarded, {"Failed@31"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SecondaryAdKitTest, AShownPlacementLoadsAgainAfterItCloses) {
  AdsFixture ads;
  SecondaryAdKit& kit = ads.Secondary();
  kit.Initialize("1234567", true);
  ads.Frames(30);
  // Empty options: a video can be shown without a callback.
  kit.Show(kRewarded, {});
  EXPECT_FALSE(kit.IsReady(kRewarded));
  EXPECT_TRUE(kit.IsReady());  // the other placement is untouched
  const auto& overlay = ads.engine.GetAds().Overlay();
  EXPECT_EQ(overlay->format, AdFormat::RewardedVideo);
  EXPECT_EQ(overlay->network, AdNetwork::Secondary);
  EXPECT_TRUE(overlay->test);  // test mode
  ads.Frames(60);              // closes at 90
  EXPECT_FALSE(kit.IsReady(kRewarded));
  // The new load starts at the close in frame 90, not at the show, so the placement is ready again
  // at 120.
  ads.Frames(30);
  EXPECT_TRUE(kit.IsReady(kRewarded));
}

}  // namespace
}  // namespace thumparo
