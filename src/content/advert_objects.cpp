#include "content/advert_objects.h"

#include "ads/ads_show.h"
#include "ads/primary_ads_loader.h"
#include "platform/core/engine.h"

namespace thumparo {

void BuildAdvertObjects(Engine& engine) {
  // The loader first: the facade reaches it from its first frame on.
  engine.CreateObject("PrimaryAdsLoader").AddComponent<PrimaryAdsLoader>();
  engine.CreateObject("AdsShow").AddComponent<AdsShow>();
}

}  // namespace thumparo
