#include "level/diamond.h"

#include "platform/core/scene_object.h"
#include "platform/render/particle_effect.h"

namespace thumparo {

namespace {
constexpr float kBurstSeconds = 0.15f;
}  // namespace

void Diamond::DeclareOperations(Operations<Diamond>& ops) {
  ops.AddSequence("Deactivate", &Diamond::Deactivate);
}

void Diamond::OnCreate() {
  blastEffect = GetComponentInChildren<ParticleEffect>();
}

Sequence Diamond::Deactivate() {
  blastEffect->Play();
  // Let the burst show before the diamond goes.
  co_await WaitSeconds{kBurstSeconds};
  Object().SetActive(false);
}

}  // namespace thumparo
