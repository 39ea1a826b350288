// A diamond on the track. Its timed sequence "Deactivate" bursts it and hides it 0.15 s later;
// the player's contact rules count and save it.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class ParticleEffect;

class Diamond final : public Component {
 public:
  static void DeclareOperations(Operations<Diamond>& ops);

  Ref<ParticleEffect> blastEffect;

  void OnCreate() override;
  Sequence Deactivate();
};

}  // namespace thumparo
