/*
 * Takes interstitials, rewarded videos and banners of the primary kit through loading, showing,
 * closing and failing. The tests act between frames and compare the journal with exact frame
 * numbers, so they pin both the order of events and their timing. Full-screen adverts share one
 * overlay, owned by the ad networks object, and a second Show is refused while it is up. Banners
 * live in a list of their own and stay until destroyed. ForceLoaded skips the load delay where
 * loading is not what is tested.
 */
#include "platform/ads/primary_ad_kit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "ad_test_support.h"

namespace thumparo {
namespace {

using testing::AdsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PrimaryAdKitTest, InterstitialLoadsAfterTheDelayAndClosesAfterShowing) {
  AdsFixture ads;
  auto interstitial = ads.Primary().CreateInterstitial("unit");
  ads.Record(*interstitial, "interstitial");
  interstitial->Load(AdsFixture::Request());
  EXPECT_EQ(interstitial->State(), AdState::Loading);
  ads.Frames(29);
  EXPECT_FALSE(interstitial->IsLoaded());
  ads.Frames(1);  // 0.5 s
  EXPECT_TRUE(interstitial->IsLoaded());

  // Shown after frame 30, so the opening is heard in frame 31. The show time counts from the call
  // and not from that event: 30 + 60 gives the close at 90.
  interstitial->Show();
  const auto& overlay = ads.engine.GetAds().Overlay();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->format, AdFormat::Interstitial);
  EXPECT_EQ(overlay->network, AdNetwork::Primary);
  EXPECT_TRUE(overlay->test);
  // Showing uses up the loaded advert.
  EXPECT_FALSE(interstitial->IsLoaded());
  ads.Frames(30);
  // Half of the one-second show has passed.
  EXPECT_NEAR(ads.engine.GetAds().Overlay()->secondsLeft, 0.5, 1e-6);
  ads.Frames(30);  // 1 s after the show
  EXPECT_FALSE(ads.engine.GetAds().OverlayShown());
  EXPECT_THAT(ads.journal, ElementsAre("interstitial.loaded@30", "interstitial.opening@31",
                                       "interstitial.closed@90"));
}

TEST(PrimaryAdKitTest, TheOverlayRunsOnRealTime) {
  AdsFixture ads;
  auto interstitial = ads.Primary().CreateInterstitial("unit");
  // The state changes at once and only the event waits, so Show can follow without a step between.
  interstitial->ForceLoaded();
  ads.engine.GetTime().timeScale = 0;  // a paused level does not hold the advert up
  interstitial->Show();
  ads.Frames(60);
  EXPECT_FALSE(ads.engine.GetAds().OverlayShown());
}

TEST(PrimaryAdKitTest, RewardedVideoWatchedToTheEnd) {
  AdsFixture ads;
  auto& video = *ads.Primary().RewardBasedVideo();
  EXPECT_EQ(&video, ads.Primary().RewardBasedVideo().get());  // one shared object
  ads.Record(video);
  video.Load(AdsFixture::Request(), "rewarded-unit");
  ads.Frames(30);
  video.Show();
  // One object can show one video while it loads another. This load starts at frame 30, is done at
  // 60, and must survive the first video's close at 90.
  video.Load(AdsFixture::Request(), "rewarded-unit");  // the next one loads meanwhile
  ads.Frames(60);
  // At the end the reward comes before the close in the same frame, so a handler for the close can
  // rely on the reward having been heard.
  EXPECT_THAT(ads.journal,
              ElementsAre("video.loaded@30", "video.opening@31", "video.started@31",
                          "video.loaded@60", "video.rewarded coins 10@90", "video.closed@90"));
  EXPECT_TRUE(video.IsLoaded());
}

TEST(PrimaryAdKitTest, RewardedVideoClosedEarlyGrantsNothing) {
  AdsFixture ads;
  auto& video = *ads.Primary().RewardBasedVideo();
  ads.Record(video);
  video.ForceLoaded();
  ads.Frames(1);
  video.Show();
  AdNetworks& networks = ads.engine.GetAds();
  EXPECT_FALSE(networks.Overlay()->closable);
  // Refused before the closable delay is over, and the advert stays up.
  EXPECT_FALSE(networks.CloseOverlay());
  ads.Frames(15);  // 0.25 s
  EXPECT_TRUE(networks.Overlay()->closable);
  EXPECT_TRUE(networks.TapAdvert());
  // The overlay goes at once, at frame 16, but the tap and the close are heard in frame 17. No
  // reward entry appears, because the video did not run its full second.
  EXPECT_TRUE(networks.CloseOverlay());
  EXPECT_FALSE(networks.OverlayShown());
  EXPECT_THAT(ads.journal, ElementsAre("video.loaded@1", "video.opening@2", "video.started@2"));
  ads.Frames(1);
  EXPECT_THAT(ads.journal, ElementsAre("video.loaded@1", "video.opening@2", "video.started@2",
                                       "video.left@17", "video.closed@17"));
}

// One cause of failure and the whole journal it should leave, frame included.
struct FailedLoad {
  const char* name;
  double fillRate;
  const char* adUnit;
  AdDate birthday;
  const char* event;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of a dump of its
// bytes.
void PrintTo(const FailedLoad& testCase, std::ostream* out) {
  *out << testCase.name;
}

class PrimaryFailedLoadTest : public ::testing::TestWithParam<FailedLoad> {};

TEST_P(PrimaryFailedLoadTest, FailsAfterTheDelayWithAMessage) {
  const FailedLoad& load = GetParam();
  AdsFixture ads;
  ads.Simulation().fillRate = load.fillRate;
  auto interstitial = ads.Primary().CreateInterstitial(load.adUnit);
  ads.Record(*interstitial, "interstitial");
  interstitial->Load(AdRequest::Builder().SetBirthday(load.birthday).Build());
  ads.Frames(30);
  // The single entry shows two things: nothing is reported as loaded, and even a malformed request
  // fails after the full delay, not from inside Load.
  EXPECT_THAT(ads.journal, ElementsAre(load.event));
  EXPECT_EQ(interstitial->State(), AdState::Idle);
  interstitial->Show();  // not loaded: nothing
  EXPECT_FALSE(ads.engine.GetAds().OverlayShown());
}

// The invalid requests use a fill rate of 1, so a missing fill cannot be what fails them. The
// third has 30 February as its birthday. GoogleTest needs the generated names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Causes, PrimaryFailedLoadTest,
    ::testing::Values(
        FailedLoad{"NoFill", 0.0, "unit", {1988, 11, 11}, "interstitial.failed No fill@30"},
        FailedLoad{"NoAdUnit",
                   1.0,
                   "",
                   {1988, 11, 11},
                   "interstitial.failed Invalid request: no ad unit@30"},
        FailedLoad{"NoSuchBirthday",
                   1.0,
                   "unit",
                   {1988, 2, 30},
                   "interstitial.failed Invalid request: the birthday is not a date@30"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PrimaryAdKitTest, BannerIsRequestedLoadedAndShownUntilDestroyed) {
  AdsFixture ads;
  PrimaryAdKit& kit = ads.Primary();
  auto banner = kit.CreateBanner("banner-unit", kFullBannerSize, AdPosition::Bottom);
  ads.Record(*banner, "banner");
  banner->Load(AdsFixture::Request());
  EXPECT_EQ(banner->State(), AdState::Loading);
  EXPECT_FALSE(kit.BannerShown());
  ads.Frames(30);
  // A banner appears by itself once loaded; there is no Show call, and the journal at the end
  // holds no opening event.
  EXPECT_TRUE(banner->IsShown());
  EXPECT_EQ(banner->Size().width, 468);
  EXPECT_EQ(banner->Position(), AdPosition::Bottom);

  // A second banner replaces nothing: both stay until destroyed, the newer on top.
  auto second = kit.CreateBanner("banner-unit", kFullBannerSize, AdPosition::Bottom);
  second->Load(AdsFixture::Request());
  // The second banner is still loading here, so the list also counts banners that are not on
  // screen yet.
  EXPECT_EQ(kit.Banners().size(), 2u);
  banner->Destroy();
  ads.Frames(30);
  // Compares handles, so this is the very banner created second. Its load leaves no journal entry
  // because it was not recorded.
  EXPECT_THAT(kit.Banners(), ElementsAre(second));
  EXPECT_TRUE(kit.BannerShown());
  second->Destroy();
  EXPECT_FALSE(kit.BannerShown());
  EXPECT_THAT(ads.journal, ElementsAre("banner.loaded@30"));
}

TEST(PrimaryAdKitTest, OneFullScreenAdvertAtATime) {
  AdsFixture ads;
  auto first = ads.Primary().CreateInterstitial("unit");
  auto second = ads.Primary().CreateInterstitial("unit");
  first->ForceLoaded();
  second->ForceLoaded();
  first->Show();
  second->Show();
  EXPECT_TRUE(second->IsLoaded());  // refused, still loaded for later
  // The first advert holds the screen for 60 frames; one more puts the next Show clearly after its
  // close.
  ads.Frames(61);
  second->Show();
  EXPECT_TRUE(second->IsShowing());
}

TEST(PrimaryAdKitTest, IdentifiersStayOutOfTheLog) {
  AdsFixture ads;
  // The path is built from the source directory, so the test does not depend on where it is run
  // from.
  const Settings settings =
      LoadSettings(std::filesystem::path(THUMPARO_SOURCE_DIR) / "assets/settings.json");
  // Each kit is initialised with a bad id and then with the configured one, so both the
  // complaining and the normal paths get a chance to leak an id.
  ads.Primary().Initialize("");
  ads.Primary().Initialize(settings.primaryAds.appId);
  ads.Secondary().Initialize("12x4567", false);
  ads.Secondary().Initialize(settings.secondaryAds.gameId, true);
  auto interstitial = ads.Primary().CreateInterstitial(settings.primaryAds.interstitialUnitId);
  interstitial->Load(AdRequest::Builder().AddTestDevice(settings.primaryAds.testDeviceId).Build());
  ads.Frames(30);
  interstitial->Show();
  ads.Frames(90);
  EXPECT_TRUE(ads.engine.GetLog().Contains("primary ad kit: initialised without an app id"));
  // The malformed game id is searched for too. The configured ids must not be empty, since finding
  // an empty string succeeds at position 0 and would fail the check.
  for (const LogLine& line : ads.engine.GetLog().Lines())
    for (const std::string& id :
         {settings.primaryAds.appId, settings.primaryAds.interstitialUnitId,
          settings.primaryAds.testDeviceId, settings.secondaryAds.gameId, std::string("12x4567")})
      EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
  // An exact count, so a new message anywhere on this path fails here and gets looked at for
  // identifiers.
  EXPECT_THAT(ads.engine.GetLog().Lines(), ::testing::SizeIs(2));
}

}  // namespace
}  // namespace thumparo
