/*
 * Checks which advert a request puts on the screen, what it pays and what it writes to the log.
 * Each test builds its own AdvertScene, so coins, log and readiness start afresh, then calls the
 * facade or the loader and reads the results. Tables hold the choice between the networks and the
 * outcomes of a video. Time moves on by counted frames, since some payments and results come after
 * the call.
 */
#include "ads/ads_show.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "advert_scene.h"
#include "platform/ads/secondary_ad_kit.h"

namespace thumparo {
namespace {

using testing::AdvertScene;

struct Shown {
  AdNetwork network;
  AdFormat format;
};

// One row: the request, what is ready beforehand and the advert expected on the screen. An empty
// `shown` means no overlay, no coins and no log line.
struct AdCase {
  const char* name;
  int kind;  // an adLocation value, or one outside the list
  bool primaryReady;
  bool secondaryReady;
  std::optional<Shown> shown;
};
void PrintTo(const AdCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr Shown kPrimaryVideo{AdNetwork::Primary, AdFormat::RewardedVideo};
constexpr Shown kSecondaryVideo{AdNetwork::Secondary, AdFormat::RewardedVideo};
constexpr Shown kPrimaryInterstitial{AdNetwork::Primary, AdFormat::Interstitial};
constexpr Shown kSecondaryDefault{AdNetwork::Secondary, AdFormat::Interstitial};

class ShowAdTable : public ::testing::TestWithParam<AdCase> {};

TEST_P(ShowAdTable, ShowsTheFirstReadyChoiceAndRewardsOnlyVideos) {
  const AdCase& c = GetParam();
  AdvertScene scene;
  scene.MakeReady(c.primaryReady, c.secondaryReady);
  // Cleared after MakeReady, because a row that shows nothing requires an empty log and setting up
  // may have written to it.
  scene.engine.GetLog().Clear();
  scene.Ads().showAd(static_cast<adLocation>(c.kind));

  const auto& overlay = scene.engine.GetAds().Overlay();
  // An assertion, not an expectation: the block below reads through the overlay, which must not
  // happen when it is empty.
  ASSERT_EQ(overlay.has_value(), c.shown.has_value());
  if (c.shown) {
    EXPECT_EQ(overlay->network, c.shown->network);
    EXPECT_EQ(overlay->format, c.shown->format);
  }
  const bool video = c.shown && c.shown->format == AdFormat::RewardedVideo;
  EXPECT_EQ(scene.Coins(), video ? 500 : 0) << "a missing COIN counts as 0";
  // The choice not taken stays ready for the next call.
  if (c.shown && c.primaryReady && c.secondaryReady) {
    // With the secondary network's advert shown, both of the primary network's adverts must still
    // be loaded, and the other way round.
    if (c.shown->network == AdNetwork::Secondary)
      EXPECT_TRUE(scene.Loader().interstitial->IsLoaded() &&
                  scene.Loader().rewardBasedVideo->IsLoaded());
    else
      EXPECT_TRUE(scene.Secondary().IsReady() && scene.Secondary().IsReady("rewardedVideo"));
  }
  if (!c.shown) {
    EXPECT_TRUE(scene.engine.GetLog().Lines().empty()) << "skipped without a word";
  }
}

// The rows spell out the order of choice: kind 0 tries the primary video and then the secondary
// one, 1 the reverse; 2 starts with the primary interstitial, 3 and 4 with the secondary default.
// A request may fall back to the other network but keeps its format. Kinds 5 and -1 show nothing
// although both networks are ready.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowAdTable,
    ::testing::Values(
        AdCase{"PrimaryVideoBoth", 0, true, true, kPrimaryVideo},
        AdCase{"PrimaryVideoPrimaryOnly", 0, true, false, kPrimaryVideo},
        AdCase{"PrimaryVideoSecondaryOnly", 0, false, true, kSecondaryVideo},
        AdCase{"PrimaryVideoNeither", 0, false, false, std::nullopt},
        AdCase{"SecondaryVideoBoth", 1, true, true, kSecondaryVideo},
        AdCase{"SecondaryVideoPrimaryOnly", 1, true, false, kPrimaryVideo},
        AdCase{"SecondaryVideoSecondaryOnly", 1, false, true, kSecondaryVideo},
        AdCase{"SecondaryVideoNeither", 1, false, false, std::nullopt},
        AdCase{"PrimaryInterstitialBoth", 2, true, true, kPrimaryInterstitial},
        AdCase{"PrimaryInterstitialPrimaryOnly", 2, true, false, kPrimaryInterstitial},
        AdCase{"PrimaryInterstitialSecondaryOnly", 2, false, true, kSecondaryDefault},
        AdCase{"PrimaryInterstitialNeither", 2, false, false, std::nullopt},
        AdCase{"ThirdInterstitialBoth", 3, true, true, kSecondaryDefault},
        AdCase{"ThirdInterstitialPrimaryOnly", 3, true, false, kPrimaryInterstitial},
        AdCase{"SecondaryInterstitialBoth", 4, true, true, kSecondaryDefault},
        AdCase{"SecondaryInterstitialPrimaryOnly", 4, true, false, kPrimaryInterstitial},
        AdCase{"SecondaryInterstitialSecondaryOnly", 4, false, true, kSecondaryDefault},
        AdCase{"SecondaryInterstitialNeither", 4, false, false, std::nullopt},
        AdCase{"OutsideTheList", 5, true, true, std::nullopt},
        AdCase{"Negative", -1, true, true, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// The interstitial is replaced by a new object, so its handle is compared; the video is checked
// for its state alone. Both must be loading right after the show, before a frame has passed.
TEST(AdsShowTest, EveryShowIsFollowedByANewRequestOfItsKind) {
  AdvertScene scene;
  scene.MakeReady(true, false);
  const auto shownInterstitial = scene.Loader().interstitial;
  scene.Ads().showAd(adLocation::primaryinterstatialAds);
  EXPECT_NE(scene.Loader().interstitial, shownInterstitial) << "a fresh interstitial";
  EXPECT_EQ(scene.Loader().interstitial->State(), AdState::Loading);
  scene.Frames(70);  // the advert is over
  // The first advert has to be gone by now, as a video asked for while another advert is up is
  // refused (see RefusedVideo).
  scene.Ads().showAd(adLocation::primaryRewardedVideos);
  EXPECT_EQ(scene.Loader().rewardBasedVideo->State(), AdState::Loading) << "the video loads again";
}

struct RewardCase {
  const char* name;
  bool finished;  // watched to the end, or closed early
  int coins;
};
void PrintTo(const RewardCase& c, std::ostream* out) {
  *out << c.name;
}

class SecondaryRewardTest : public ::testing::TestWithParam<RewardCase> {};

// Two payments are told apart: 500 for showing the video and 500 more when it finishes, so a full
// watch ends at 1000 and a skipped one stays at 500.
TEST_P(SecondaryRewardTest, ShowingGrantsAtOnceAndAFinishedVideoOnceMore) {
  AdvertScene scene;
  scene.MakeReady(false, true);
  scene.Ads().showAd(adLocation::primaryRewardedVideos);  // falls back to the secondary video
  EXPECT_EQ(scene.Coins(), 500) << "before the video has run";
  if (GetParam().finished) {
    scene.Frames(62);
  } else {
    scene.Frames(20);
    // After 20 frames the video must still be running; with nothing left to close, the early end
    // would go untested.
    ASSERT_TRUE(scene.engine.GetAds().CloseOverlay());
    scene.Frames(2);
  }
  EXPECT_EQ(scene.Coins(), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Results, SecondaryRewardTest,
                         ::testing::Values(RewardCase{"Finished", true, 1000},
                                           RewardCase{"Skipped", false, 500}),
                         [](const auto& p) { return std::string(p.param.name); });

// From 1200 coins, showing the video adds 500 and gives 1700. The 10 coins named in the network's
// event are logged but not added, and no second 500 follows as it does with the secondary network.
TEST(AdsShowTest, ThePrimaryNetworksOwnRewardGrantsNothingButItsLine) {
  AdvertScene scene;
  scene.MakeReady(true, false);
  scene.engine.GetPrefs().SetInt("COIN", 1200);
  scene.Ads().showAd(adLocation::primaryRewardedVideos);
  scene.Frames(62);  // watched to the end: the network's rewarded event
  EXPECT_EQ(scene.Coins(), 1700);
  EXPECT_TRUE(
      scene.engine.GetLog().Contains("HandleRewardBasedVideoRewarded event received for 10 coins"));
}

TEST(AdsShowTest, TheDirectRewardedShowsPayOnlyForAVideoOnTheScreen) {
  AdvertScene scene;
  scene.Ads().showSecondaryRewarded();
  scene.Ads().showPrimaryRewaredVideo();
  EXPECT_FALSE(scene.engine.GetAds().OverlayShown());
  EXPECT_EQ(scene.Coins(), 0) << "nothing was ready";
  scene.MakeReady(true, false);
  scene.Ads().showPrimaryRewaredVideo();
  EXPECT_TRUE(scene.engine.GetAds().OverlayShown());
  EXPECT_EQ(scene.Coins(), 500);
}

// A rewarded video its network refuses, because another advert is on the screen, pays nothing,
// then or when the network reports the refusal; the advert on the screen is left alone.
struct RefusedCase {
  const char* name;
  int kind;  // the rewarded kind asked for
  bool primaryReady;
  bool secondaryReady;
};

class RefusedVideo : public ::testing::TestWithParam<RefusedCase> {};

// The interstitial goes up first and is still there for the request under test. Coins are checked
// again once it has run out, because its end must not be taken for a finished video.
TEST_P(RefusedVideo, PaysNothing) {
  const RefusedCase& c = GetParam();
  AdvertScene scene;
  scene.MakeReady(true, true);
  scene.Ads().showAd(adLocation::primaryinterstatialAds);
  ASSERT_TRUE(scene.engine.GetAds().OverlayShown());
  scene.MakeReady(c.primaryReady, c.secondaryReady);
  scene.Ads().showAd(static_cast<adLocation>(c.kind));
  // The second request was for a video, so the interstitial format shows that the first advert was
  // not replaced.
  EXPECT_EQ(scene.engine.GetAds().Overlay()->format, AdFormat::Interstitial);
  scene.Frames(2);  // the refusal's result arrives
  EXPECT_EQ(scene.Coins(), 0);
  scene.Frames(70);  // the interstitial runs out
  EXPECT_EQ(scene.Coins(), 0);
}

// The third row asks for the primary kind with only the secondary network ready, which puts the
// refusal on the fallback path.
INSTANTIATE_TEST_SUITE_P(Kinds, RefusedVideo,
                         ::testing::Values(RefusedCase{"PrimaryFirst", 0, true, true},
                                           RefusedCase{"SecondaryFirst", 1, true, true},
                                           RefusedCase{"SecondaryOnly", 0, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ResultCase {
  ShowResult result;
  int coins;
};

class ShowResultTest : public ::testing::TestWithParam<ResultCase> {};

// Calls the result handler directly, without showing a video, so the 500 paid for showing plays no
// part. From 100 coins a finished result gives 600; skipped and failed leave 100.
TEST_P(ShowResultTest, OnlyAFinishedVideoPaysAgain) {
  AdvertScene scene;
  scene.engine.GetPrefs().SetInt("COIN", 100);
  scene.Ads().HandleShowResult(GetParam().result);
  EXPECT_EQ(scene.Coins(), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Results, ShowResultTest,
                         ::testing::Values(ResultCase{ShowResult::Finished, 600},
                                           ResultCase{ShowResult::Skipped, 100},
                                           ResultCase{ShowResult::Failed, 100}),
                         [](const auto& p) {
                           return std::string(p.param.result == ShowResult::Finished  ? "Finished"
                                              : p.param.result == ShowResult::Skipped ? "Skipped"
                                                                                      : "Failed");
                         });

// ElementsAre matches the whole list in order, so an extra line fails as well as a missing one.
// Clearing the log first keeps out lines written while the scene was built.
TEST(AdsShowTest, NotReadyLines) {
  AdvertScene scene;
  scene.engine.GetLog().Clear();
  scene.Ads().isVideoReady();
  scene.Loader().ShowInterstitial();
  scene.Loader().ShowRewardBasedVideo();
  std::vector<std::string> lines;
  for (const LogLine& line : scene.engine.GetLog().Lines()) lines.emplace_back(line.text);
  EXPECT_THAT(lines, ::testing::ElementsAre("Inside IsVideoReady--->>>", "Ok",
                                            "Interstitial is not ready yet",
                                            "Reward based video ad is not ready yet"));
}

// The failed try must be announced too, not just the advert that was shown: the primary network
// first, then the secondary fallback.
TEST(AdsShowTest, WatchersHearEveryTryInOrder) {
  AdvertScene scene;
  scene.MakeReady(false, true);
  std::vector<std::string> tries;
  scene.Ads().onAdvertTried.Subscribe([&](const AdvertTry& t) {
    tries.push_back(std::string(t.network == AdNetwork::Primary ? "primary" : "secondary") +
                    (t.ready ? " ready" : " not ready"));
  });
  scene.Ads().showAd(adLocation::primaryinterstatialAds);
  EXPECT_THAT(tries, ::testing::ElementsAre("primary not ready", "secondary ready"));
}

// Coming back to the first scene must not leave a second facade or loader behind, and the
// originals must be the ones to survive, so identity is checked as well as the count.
TEST(AdsShowTest, ReloadingTheFirstSceneLeavesOneFacadeAndOneLoader) {
  AdvertScene scene;
  const AdsShow* facade = AdsShow::instance.Get();
  const PrimaryAdsLoader* loader = PrimaryAdsLoader::instance().Get();
  for (const char* next : {"first", "second", "first"}) {
    ASSERT_TRUE(scene.engine.LoadSceneNow(next));
    scene.Frames(1);
  }
  EXPECT_EQ(scene.engine.FindObjectsOfType<AdsShow>().size(), 1u);
  EXPECT_EQ(scene.engine.FindObjectsOfType<PrimaryAdsLoader>().size(), 1u);
  EXPECT_EQ(AdsShow::instance.Get(), facade);
  EXPECT_EQ(PrimaryAdsLoader::instance().Get(), loader);
  // The copies' handlers went with them: each event is one line.
  scene.engine.GetLog().Clear();
  // A leftover copy still subscribed would write the line a second time, which makes the count of
  // 1 a test for stale handlers.
  scene.Loader().rewardBasedVideo->ForceLoaded();
  scene.Frames(1);
  EXPECT_EQ(scene.engine.GetLog().Count("HandleRewardBasedVideoLoaded event received"), 1);
  EXPECT_LE(scene.Loader().rewardBasedVideo->onAdLoaded.SubscriberCount(), 2u)
      << "the copies' handlers do not pile up";
}

}  // namespace
}  // namespace thumparo
