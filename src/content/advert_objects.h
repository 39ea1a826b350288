// The advert objects every scene carries: the facade "AdsShow" and the primary network's loader
// "PrimaryAdsLoader", each on a root object of its own. The first scene's pair survives every load;
// a later scene's pair removes itself during its creation (the loader after starting the network),
// so any scene can be started on its own.
#pragma once

namespace thumparo {

class Engine;

void BuildAdvertObjects(Engine& engine);

}  // namespace thumparo
