// Button-facing advert triggers: each forwards to the live facade (AdsShow::instance). Before its
// first frame it asks the facade for the secondary network, an interstitial and a banner. A scene
// without a live facade makes each of these one error line.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class AdsController : public Component {
 public:
  static void DeclareOperations(Operations<AdsController>& ops);

  void OnFirstFrame() override;

  void Secondary_ShowAds();
  void Primary_ShowAds();
  void Rewarded_Secondary();
};

}  // namespace thumparo
