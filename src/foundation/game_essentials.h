// The essentials holder: one scene object that survives every scene load and carries the
// saved-progress accessor, the scene loader and the sound manager. The first holder created in
// a run stays; a later one destroys its own object (and everything on and below it) during its
// creation, before anything below it is created. Put this component first on the holder's
// object and the three it references below it.
#pragma once

#include "platform/core/component.h"

namespace thumparo {

class SavedData;
class SceneLoader;
class SoundHapticManager;

class GameEssentials final : public Component {
 public:
  static inline Ref<GameEssentials> instance;

  Ref<SavedData> sd;
  Ref<SceneLoader> SL;
  Ref<SoundHapticManager> SHM;

  void OnCreate() override;
};

}  // namespace thumparo
