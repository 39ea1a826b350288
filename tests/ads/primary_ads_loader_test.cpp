/*
 * Drives the advert loader and the on-demand adverts manager over simulated networks, and checks
 * the requests they build, the log lines their callbacks write and the identifiers they take from
 * the settings. Adverts become ready either by force or through a simulated delay cut to 0.1 s,
 * after which frames are stepped until the callbacks have run. The loader's tests use the scene
 * that already holds the advert objects, while the manager's build an engine with empty scenes, so
 * that the manager has to create itself.
 */
#include "ads/primary_ads_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ads/ads_manager.h"
#include "advert_scene.h"

namespace thumparo {
namespace {

using testing::AdvertScene;
using ::testing::ElementsAre;
using ::testing::Pair;

TEST(PrimaryAdsLoaderTest, EveryRequestCarriesTheTestDevicesKeywordAndTargeting) {
  AdvertScene scene;
  const AdRequest request = scene.Loader().CreateAdRequest();
  // ElementsAre also checks the order: the simulator's entry comes first, then the device
  // identifier from the scene's settings.
  EXPECT_THAT(request.testDevices,
              ElementsAre(AdRequest::kTestDeviceSimulator, "0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_THAT(request.keywords, ElementsAre("game1"));
  EXPECT_EQ(request.gender, AdGender::Male);
  // An ASSERT, because the lines below dereference the optional.
  ASSERT_TRUE(request.birthday);
  EXPECT_EQ(request.birthday->year, 1988);
  EXPECT_EQ(request.birthday->month, 11);
  EXPECT_EQ(request.birthday->day, 11);
  EXPECT_EQ(request.childDirected, false);
  EXPECT_THAT(request.extras, ElementsAre(Pair("color_bg", "9B30FF")));
  EXPECT_EQ(request.Problem(), "");
}

struct EventCase {
  const char* name;
  // Holds a pointer to a member function, so calling it with a loader runs that method on it.
  std::function<void(PrimaryAdsLoader&)> request;
  // 1 makes every load succeed and 0 makes every load fail with "No fill", so no case depends on
  // chance.
  double fillRate;
  const char* line;
};
// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the struct's bytes.
void PrintTo(const EventCase& c, std::ostream* out) {
  *out << c.name;
}

class LoaderEventLines : public ::testing::TestWithParam<EventCase> {};

TEST_P(LoaderEventLines, EachLoadEndsInItsHandlersLine) {
  const EventCase& c = GetParam();
  AdvertScene scene;  // the facade's own requests wait far beyond the test
  // Shortened only after the scene's first frame, so that the request made below is the one load
  // that ends within the ten frames and the count stays at one.
  scene.engine.GetAds().Simulation().loadDelaySeconds = 0.1;
  scene.engine.GetAds().Simulation().fillRate = c.fillRate;
  c.request(scene.Loader());
  scene.Frames(10);
  EXPECT_EQ(scene.engine.GetLog().Count(c.line), 1) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Events, LoaderEventLines,
    ::testing::Values(
        EventCase{"BannerLoaded", &PrimaryAdsLoader::RequestBanner, 1,
                  "HandleAdLoaded event received"},
        EventCase{"BannerFailed", &PrimaryAdsLoader::RequestBanner, 0,
                  "HandleFailedToReceiveAd event received with message: No fill"},
        EventCase{"InterstitialLoaded", &PrimaryAdsLoader::RequestInterstitial, 1,
                  "HandleInterstitialLoaded event received"},
        EventCase{"InterstitialFailed", &PrimaryAdsLoader::RequestInterstitial, 0,
                  "HandleInterstitialFailedToLoad event received with message: No fill"},
        EventCase{"VideoLoaded", &PrimaryAdsLoader::RequestRewardBasedVideo, 1,
                  "HandleRewardBasedVideoLoaded event received"},
        EventCase{"VideoFailed", &PrimaryAdsLoader::RequestRewardBasedVideo, 0,
                  "HandleRewardBasedVideoFailedToLoad event received with message: No fill"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PrimaryAdsLoaderTest, AShownVideoLogsItsWholeRun) {
  AdvertScene scene;
  scene.Loader().rewardBasedVideo->ForceLoaded();
  scene.Frames(1);
  // Drops what the forced load has logged, because the list below is compared whole and in order.
  scene.engine.GetLog().Clear();
  scene.Loader().ShowRewardBasedVideo();
  // A show lasts 1.0 s in the scene's options, so the frames have to outlast that for the closing
  // line to appear.
  scene.Frames(62);
  std::vector<std::string> lines;
  for (const LogLine& line : scene.engine.GetLog().Lines()) lines.emplace_back(line.text);
  EXPECT_THAT(lines, ElementsAre("HandleRewardBasedVideoOpened event received",
                                 "HandleRewardBasedVideoStarted event received",
                                 "HandleRewardBasedVideoRewarded event received for 10 coins",
                                 "HandleRewardBasedVideoClosed event received"));
}

// The parameter is the publishing flag.
class AdsManagerTest : public ::testing::TestWithParam<bool> {};

TEST_P(AdsManagerTest, MadeOnDemandItLoadsWithPublishedOrTestIdentifiers) {
  const bool publishing = GetParam();
  EngineOptions options = AdvertScene::Options();
  options.settings.adSimulation.loadDelaySeconds = 0.1;
  // Filled by position: the flag, three test identifiers, three published ones and a device
  // identifier. The strings share one type, so a swapped pair would still compile.
  options.settings.adsManager = {publishing,
                                 "test-rewarded",
                                 "test-interstitial",
                                 "test-app",
                                 "rewarded",
                                 "interstitial",
                                 "app",
                                 "FEDCBA9876543210FEDCBA9876543210"};
  // Neither scene creates an object, so the manager can only come from Instance() itself.
  options.scenes = {{"empty", [](Engine&) {}}, {"other", [](Engine&) {}}};
  Engine engine(std::move(options));
  engine.LoadSceneNow("empty");
  const Ref<AdsManager> manager = AdsManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->Object().Name(), "Ads");
  EXPECT_EQ(AdsManager::Instance(), manager) << "one manager";
  // Both interstitial identifiers are kept whatever the flag says.
  EXPECT_EQ(manager->intestellarId, "interstitial");
  EXPECT_EQ(manager->testIntestellarId, "test-interstitial");
  testing::StepFrames(engine, 10);
  EXPECT_EQ(engine.GetAds().Primary().Initialized(), publishing);
  // The test asks for no load before this point; the manager's own requests must have filled both
  // kinds.
  EXPECT_TRUE(manager->IsIntestellarLoaded() && manager->IsRewardedVideoLoaded());

  engine.LoadSceneNow("other");
  ASSERT_TRUE(manager) << "it survives scene loads";
  // In spite of its name this shows the interstitial that is ready: the overlay is up straight
  // afterwards and the ready one is used up.
  manager->LoadIntestellarAds();
  const auto& overlay = engine.GetAds().Overlay();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->test, !publishing) << "test identifiers name the test device";
  EXPECT_FALSE(manager->IsIntestellarLoaded()) << "the next interstitial is on its way";
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsManagerTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Publishing" : "Testing"; });

}  // namespace
}  // namespace thumparo
