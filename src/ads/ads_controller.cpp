/*
 * Passes button operations on to the live advert facade, keeping no state and checking no
 * readiness itself.
 */
#include "ads/ads_controller.h"

#include "ads/ads_show.h"

namespace thumparo {

void AdsController::DeclareOperations(Operations<AdsController>& ops) {
  ops.Add("Secondary_ShowAds", &AdsController::Secondary_ShowAds);
  ops.Add("Primary_ShowAds", &AdsController::Primary_ShowAds);
  ops.Add("Rewarded_Secondary", &AdsController::Rewarded_Secondary);
}

// The facade makes these three requests on its own first frame, which comes once; in later scenes
// this call is what repeats them.
void AdsController::OnFirstFrame() {
  AdsShow& ads = *AdsShow::instance;
  ads.requestSecondary();
  ads.requestInterstitial();
  ads.requestBanner();
}

void AdsController::Secondary_ShowAds() {
  AdsShow::instance->showSecondary();
}

void AdsController::Primary_ShowAds() {
  AdsShow::instance->showInterstitial();
}

void AdsController::Rewarded_Secondary() {
  AdsShow::instance->showSecondaryRewarded();
}

}  // namespace thumparo
