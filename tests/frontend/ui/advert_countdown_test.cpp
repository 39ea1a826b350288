// The full-screen advert's countdown line says what the game does with the reward: while the
// line of a rewarded video is shown the reward it names has been paid, and a secondary video's
// promise of more is kept when the video runs to its end.
#include <gtest/gtest.h>

#include <string>

#include "ads/advert_scene.h"
#include "frontend/ui/ad_overlay_layout.h"

namespace thumparo {
namespace {

using testing::AdvertScene;

struct LineCase {
  const char* name;
  adLocation kind;
  bool primaryReady;
  bool secondaryReady;
  const char* line;   // as it comes on the screen (a second of video)
  int coinsAtShow;    // "COIN" while the line is shown
  int coinsAtTheEnd;  // once the video has run to its end
};

class CountdownLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CountdownLine, MatchesWhenTheRewardIsPaid) {
  const LineCase& c = GetParam();
  AdvertScene scene;
  scene.MakeReady(c.primaryReady, c.secondaryReady);
  scene.Ads().showAd(c.kind);
  const auto& overlay = scene.engine.GetAds().Overlay();
  ASSERT_TRUE(overlay.has_value());
  EXPECT_EQ(AdvertCountdownLine(*overlay), c.line);
  EXPECT_EQ(scene.Coins(), c.coinsAtShow);
  scene.Frames(70);  // the video runs out
  EXPECT_FALSE(scene.engine.GetAds().OverlayShown());
  EXPECT_EQ(scene.Coins(), c.coinsAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, CountdownLine,
    ::testing::Values(LineCase{"PrimaryVideo", adLocation::primaryRewardedVideos, true, false,
                               "Reward paid, ends in 1 s", 500, 500},
                      LineCase{"SecondaryVideo", adLocation::secondaryRewardedVideos, false, true,
                               "Reward paid, more in 1 s", 500, 1000},
                      LineCase{"Interstitial", adLocation::primaryinterstatialAds, true, false,
                               "Advert ends in 1 s", 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace thumparo
