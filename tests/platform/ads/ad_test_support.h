// An engine with its advert kits, and a journal of advert events stamped with their frame.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"
#include "support/recorder.h"

namespace thumparo::testing {

struct AdsFixture {
  // At 60 frames a second these come to 30 frames to load, 60 to show and 15 until closable. The
  // frame numbers expected in the kit tests are sums of these.
  AdsFixture() {
    Simulation().loadDelaySeconds = 0.5;
    Simulation().showSeconds = 1.0;
    Simulation().closableAfterSeconds = 0.25;
  }

  AdSimulationSettings& Simulation() { return engine.GetAds().Simulation(); }
  PrimaryAdKit& Primary() { return engine.GetAds().Primary(); }
  SecondaryAdKit& Secondary() { return engine.GetAds().Secondary(); }
  int64_t Frame() { return engine.GetTime().frameCount; }
  void Frames(int count) { StepFrames(engine, count); }

  // The frame is read when the handler runs, so an entry such as "video.loaded@30" tells when the
  // event was delivered, not when it was caused.
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Frame())); }
  // The handlers copy the label, which may be a temporary, but hold the fixture by pointer, so the
  // fixture must not move once something is recorded.
  void Record(PrimaryAdEvents& ad, const std::string& label) {
    ad.onAdLoaded.Subscribe([=, this] { Note(label + ".loaded"); });
    ad.onAdFailedToLoad.Subscribe(
        [=, this](const std::string& message) { Note(label + ".failed " + message); });
    ad.onAdOpening.Subscribe([=, this] { Note(label + ".opening"); });
    ad.onAdClosed.Subscribe([=, this] { Note(label + ".closed"); });
    ad.onAdLeavingApplication.Subscribe([=, this] { Note(label + ".left"); });
  }
  // Adds the two events that only videos have to the shared ones. The reward amount is cut to a
  // whole number, giving entries such as "video.rewarded coins 10".
  void Record(RewardBasedVideoAd& ad) {
    Record(static_cast<PrimaryAdEvents&>(ad), "video");
    ad.onAdStarted.Subscribe([this] { Note("video.started"); });
    ad.onAdRewarded.Subscribe([this](const AdReward& reward) {
      Note("video.rewarded " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
    });
  }

  // The birthday must be a real date, since a request with an impossible one fails to load.
  static AdRequest Request() {
    return AdRequest::Builder()
        .AddTestDevice(AdRequest::kTestDeviceSimulator)
        .AddKeyword("game1")
        .SetGender(AdGender::Male)
        .SetBirthday({1988, 11, 11})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
  }

  Engine engine;
  std::vector<std::string> journal;
};

}  // namespace thumparo::testing
