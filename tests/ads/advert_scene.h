// Scenes that carry the advert objects (the loader and the facade) for the advert tests, the way
// every scene of the game does, with identifiers set and the simulation in the test's hands:
// nothing loads by itself (loads take far longer than a test runs), so each test makes exactly
// the adverts it wants ready.
#pragma once

#include <string>
#include <vector>

#include "ads/ads_show.h"
#include "ads/primary_ads_loader.h"
#include "foundation/pref_keys.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/primary_ad_kit.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "support/recorder.h"

namespace thumparo::testing {

inline void BuildAdvertPair(Engine& engine) {
  Engine::BuildScope scope(engine);
  engine.CreateObject("PrimaryAdsLoader").AddComponent<PrimaryAdsLoader>();
  engine.CreateObject("AdsShow").AddComponent<AdsShow>();
}

struct AdvertScene {
  static EngineOptions Options() {
    EngineOptions options;
    Settings& settings = options.settings;
    settings.primaryAds = {"app-1", "banner-1", "interstitial-1", "rewarded-1",
                           "0123456789ABCDEF0123456789ABCDEF"};
    settings.secondaryAds.gameId = "1234567";
    settings.adSimulation.loadDelaySeconds = 1e6;
    settings.adSimulation.showSeconds = 1.0;
    settings.adSimulation.closableAfterSeconds = 0.25;
    options.scenes = {{"first", BuildAdvertPair}, {"second", BuildAdvertPair}};
    return options;
  }

  AdvertScene() : engine(Options()) {
    engine.LoadSceneNow("first");
    Frames(1);  // the facade's first frame: secondary started, interstitial and banner asked
  }

  void Frames(int count) { StepFrames(engine, count); }
  AdsShow& Ads() { return *AdsShow::instance; }
  PrimaryAdsLoader& Loader() { return *PrimaryAdsLoader::instance(); }
  SecondaryAdKit& Secondary() { return engine.GetAds().Secondary(); }
  int Coins() { return Read(engine.GetPrefs(), keys::kCoin); }

  // Both kinds of each network, ready or not.
  void MakeReady(bool primary, bool secondary) {
    if (primary) {
      Loader().interstitial->ForceLoaded();
      Loader().rewardBasedVideo->ForceLoaded();
    }
    Secondary().ForceReady(SecondaryAdKit::kDefaultPlacement, secondary);
    Secondary().ForceReady(SecondaryAdKit::kRewardedPlacement, secondary);
  }

  Engine engine;
};

}  // namespace thumparo::testing
