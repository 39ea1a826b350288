// The kinds of advert a caller asks the facade for (AdsShow::showAd). The values are stored
// nowhere, but callers may pass any 32-bit value: one outside the list shows nothing.
#pragma once

#include <cstdint>

namespace thumparo {

enum class adLocation : int32_t {
  primaryRewardedVideos = 0,    // rewarded video, primary network first
  secondaryRewardedVideos = 1,  // rewarded video, secondary network first
  primaryinterstatialAds = 2,   // interstitial, primary network first
  thirdinterstatialAds = 3,     // a third network's interstitial: handled like 4
  secondaryinterstatialAds = 4  // secondary default placement first
};

}  // namespace thumparo
