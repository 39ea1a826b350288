#include "platform/ads/ad_networks.h"

namespace thumparo {

AdNetworks::AdNetworks(Engine& engine) : engine_(engine) {}
AdNetworks::~AdNetworks() = default;

void AdNetworks::Step() {}

}  // namespace thumparo
