/*
 * Drives the advert simulation frame by frame and checks when its events arrive, how fills follow
 * the seed, how a pending load is cut short, and how settings are validated. Most tests cause
 * something through a kit, step the engine, then read state or the fixture's journal. The order
 * matters: a call can change an advert's state at once, while its events reach handlers in a later
 * step. The fill tests build their own engines, because the seed goes in at construction.
 */
#include "platform/ads/ad_simulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "ad_test_support.h"
#include "platform/data/json_reader.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::AdsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(AdEventsTest, NothingFiresInsideTheCallThatCausedIt) {
  AdsFixture ads;
  ads.Simulation().loadDelaySeconds = 0;
  auto first = ads.Primary().CreateInterstitial("unit");
  auto second = ads.Primary().CreateInterstitial("unit");
  // Recording comes before the handlers below, so "first.loaded@1" is already in the journal when
  // the handler's own expectation runs.
  ads.Record(*first, "first");
  ads.Record(*second, "second");
  // Handlers that cause more events: theirs wait for the next frame.
  first->onAdLoaded.Subscribe([&] {
    first->Show();
    second->Load(AdsFixture::Request());
    EXPECT_THAT(ads.journal, ElementsAre("first.loaded@1"));
  });
  second->onAdLoaded.Subscribe([&] { second->Show(); });  // refused: the screen is taken

  // With no delay the load is due at once, yet its event waits for frame 1. The Show and Load made
  // in that frame's handler are then heard in frame 2.
  first->Load(AdsFixture::Request());
  EXPECT_THAT(ads.journal, IsEmpty());
  ads.Frames(1);
  EXPECT_THAT(ads.journal, ElementsAre("first.loaded@1"));
  ads.Frames(1);
  EXPECT_THAT(ads.journal, ElementsAre("first.loaded@1", "first.opening@2", "second.loaded@2"));
  EXPECT_TRUE(second->IsLoaded());
}

TEST(AdEventsTest, AFailingHandlerIsOneErrorLineAndTheOthersRun) {
  AdsFixture ads;
  auto interstitial = ads.Primary().CreateInterstitial("unit");
  // The throwing handler subscribes first, so the journal entry below proves that later handlers
  // still run.
  interstitial->onAdLoaded.Subscribe([] { throw std::runtime_error("scene gone"); });
  ads.Record(*interstitial, "interstitial");
  interstitial->ForceLoaded();
  ads.Frames(1);
  EXPECT_TRUE(ads.engine.GetLog().Contains("interstitial.onAdLoaded: scene gone"));
  EXPECT_THAT(ads.journal, ElementsAre("interstitial.loaded@1"));
}

TEST(AdEventsTest, AnOwnedHandlerIsDroppedWithItsOwner) {
  AdsFixture ads;
  auto& video = *ads.Primary().RewardBasedVideo();
  SceneObject& loaderCopy = ads.engine.CreateObject("Ads");
  int heard = 0;
  video.onAdLoaded.Subscribe(loaderCopy, [&] { ++heard; });
  // The owner goes before the event is raised. The video belongs to the kit and outlives it, so
  // the subscription has to be dropped with the owner.
  ads.engine.DestroyImmediate(loaderCopy);
  video.ForceLoaded();
  ads.Frames(1);
  EXPECT_EQ(heard, 0);
}

// The fills of twenty requests at a fill rate of one half.
std::string Fills(uint64_t seed) {
  EngineOptions options;
  options.seed = seed;
  options.settings.adSimulation.loadDelaySeconds = 0;
  options.settings.adSimulation.fillRate = 0.5;
  Engine engine(options);
  std::string fills;
  // One step settles each request, because the delay is zero. The result reads like "x..x", with x
  // for a fill.
  for (int i = 0; i < 20; ++i) {
    auto interstitial = engine.GetAds().Primary().CreateInterstitial("unit");
    interstitial->Load(AdRequest{});
    engine.Step(1.0 / 60.0);
    fills += interstitial->IsLoaded() ? 'x' : '.';
  }
  return fills;
}

TEST(AdFillTest, TheSameSeedReplaysTheSameFills) {
  const std::string fills = Fills(7);
  EXPECT_EQ(Fills(7), fills);
  // Twenty even draws give 2^20, about a million, possible strings, so two seeds agreeing by
  // chance is very unlikely. The two finds below rule out a rate treated as all or nothing.
  EXPECT_NE(Fills(8), fills);
  EXPECT_NE(fills.find('x'), std::string::npos);
  EXPECT_NE(fills.find('.'), std::string::npos);
}

TEST(AdFillTest, FinishLoadsNowSkipsTheDelay) {
  AdsFixture ads;
  ads.Simulation().loadDelaySeconds = 30;
  ads.Secondary().Initialize("1234567", false);
  // Thirty seconds would take 1800 frames. The call brings the load forward, but readiness still
  // comes with the next frame.
  ads.engine.GetAds().FinishLoadsNow();
  EXPECT_FALSE(ads.Secondary().IsReady());
  ads.Frames(1);
  EXPECT_TRUE(ads.Secondary().IsReady());
}

TEST(AdSettingsTest, ANegativeCloseDelayIsRefused) {
  testing::TempDir dir;
  const auto path = dir / "settings.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadSettings opens it.
  std::ofstream(path) << R"({"adSimulation": {"closableAfterSeconds": -1}})";
  try {
    LoadSettings(path);
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("adSimulation.closableAfterSeconds"));
  }
}

}  // namespace
}  // namespace thumparo
